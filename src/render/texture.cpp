// Uploading decoded images as mipmapped, repeating 2-D textures.
#include "render/texture.hpp"

#include "assets/image_decode.hpp"
#include "platform/diagnostics.hpp"

#include <GL/glew.h>

namespace {

// Grey+alpha images go up as two channels and are read back as grey, grey, grey, alpha.
void showRedGreenAsGreyAlpha() {
    const GLint swizzle[] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

// How an image of so many channels goes up: the layout of its pixels and the storage they fill.
struct UploadFormat {
    GLenum pixels;
    GLenum storage;
};

UploadFormat formatFor(int channels) {
    switch (channels) {
    case 1:
        return {GL_RED, GL_R8};
    case 2:
        return {GL_RG, GL_RG8};
    case 3:
        return {GL_RGB, GL_RGB8};
    default:
        return {GL_RGBA, GL_RGBA8};
    }
}

} // namespace

GlTexture loadTexture(const std::string& file) {
    return uploadTexture(decodeTexture(readFileBytes(file)), file);
}

GlTexture uploadTexture(const DecodedImage& image, const std::string& file) {
    GlTexture texture = GlTexture::create();

    if (!image.decoded()) {
        diagnose("Texture failed to load at path: " + file);
        return texture;
    }

    const UploadFormat format = formatFor(image.channels);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    // Rows of 1- and 3-channel images need not fill whole 4-byte units.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage for the whole mipmap chain at once: specifying level 0 alone made the driver
    // allocate (and clear) it, then allocate the chain again for the mipmaps. The levels were
    // made where the image was decoded.
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(1 + image.mipmaps.size()), format.storage,
                   image.width, image.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, format.pixels,
                    GL_UNSIGNED_BYTE, image.pixels.data());
    GLint level = 1;
    for (const MipLevel& mip : image.mipmaps) {
        glTexSubImage2D(GL_TEXTURE_2D, level++, 0, 0, mip.width, mip.height, format.pixels,
                        GL_UNSIGNED_BYTE, mip.pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    if (image.channels == 2) {
        showRedGreenAsGreyAlpha();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}
