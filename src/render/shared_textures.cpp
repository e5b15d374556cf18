// One upload per texture file across the models of a catalogue.
#include "render/shared_textures.hpp"

#include "render/image_decode.hpp"
#include "render/texture.hpp"

#include <GL/glew.h>

SharedTextures::~SharedTextures() {
    for (const auto& [file, entry] : byFile_) {
        glDeleteTextures(1, &entry.id);
    }
}

SharedTextures::Entry SharedTextures::texture(const std::string& file, const DecodedImage* image) {
    if (const auto found = byFile_.find(file); found != byFile_.end()) {
        return found->second;
    }
    Entry entry;
    if (image != nullptr) {
        entry = {uploadTexture(*image, file), image->decoded()};
    } else {
        const DecodedImage decoded = decodeTexture(readFileBytes(file));
        entry = {uploadTexture(decoded, file), decoded.decoded()};
    }
    byFile_.emplace(file, entry);
    return entry;
}
