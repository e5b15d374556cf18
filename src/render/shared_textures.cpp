// One upload per texture file across the models of a catalogue.
#include "render/shared_textures.hpp"

#include "assets/image_decode.hpp"
#include "render/texture.hpp"

#include <utility>

SharedTextures::Entry SharedTextures::texture(const std::string& file, const DecodedImage* image) {
    auto found = byFile_.find(file);
    // A file already held is neither decoded nor uploaded again, even if its first decode failed:
    // that entry stays, with decoded false.
    if (found == byFile_.end()) {
        Owned owned;
        if (image != nullptr) {
            owned = {uploadTexture(*image, file), image->decoded()};
        } else {
            const DecodedImage decoded = decodeTexture(readFileBytes(file));
            owned = {uploadTexture(decoded, file), decoded.decoded()};
        }
        found = byFile_.emplace(file, std::move(owned)).first;
    }
    // Only the GL name is handed out; the map entry keeps the texture alive.
    return {found->second.texture.get(), found->second.decoded};
}
