// The smaller images of a texture's mipmap chain, made on the CPU where the image is decoded.
// Asking the driver for them (glGenerateMipmap) made llvmpipe compile blit shaders and draw
// every level on the thread that owns the GL context, at every start; made here, on the
// thread that decodes, they cost the main thread only their upload.
#pragma once

#include "assets/pixel_buffer.hpp"

#include <vector>

struct MipLevel {
    int width = 0;
    int height = 0;
    PixelBuffer pixels; // tightly packed rows, in the image's channel layout
};

// Levels 1 and on, down to one texel: each halves the edges of the one above (rounding down,
// never below 1) and holds the rounded mean of the 2x2 texels it covers; where an edge of the
// level above is odd, its last row or column is left out, and where it is 1 the texels
// are taken twice. Empty when a level's memory cannot be had: the texture then has level 0 only.
std::vector<MipLevel> makeMipmaps(int width, int height, int channels, const unsigned char* pixels);
