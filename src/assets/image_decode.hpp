// Image files decoded into exactly the bytes GL is handed: tightly packed 8-bit rows, top row
// first, width x height x channels of them. No GL here, so every damaged file can be tried on
// the CPU alone, and any thread may decode while another uploads.
#pragma once

#include "assets/mipmaps.hpp"
#include "assets/pixel_buffer.hpp"

#include <cstddef>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;              // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
    PixelBuffer pixels;            // empty when the file did not decode
    std::vector<MipLevel> mipmaps; // levels 1 and on, for a model texture (decodeTexture)

    bool decoded() const { return !pixels.empty(); }
};

// The whole file, or nothing when it cannot be read.
std::vector<unsigned char> readFileBytes(const std::string& path);

// A model texture in the file's own channel count. stb_image expands palettes to RGB or RGBA,
// turns a transparent colour key into an alpha channel and 16-bit samples into 8-bit ones, and
// reports the channel count of what it returns. The mipmap chain is made with it.
DecodedImage decodeTexture(const std::vector<unsigned char>& file);

// The edge every sky face is made to have: the size most of the square faces share (the earlier
// face wins a tie), so that one odd face is the one scaled and named; without any square face,
// the width of the first face that has a size. 0 when no face can be read at all.
int skyFaceEdge(const std::vector<std::vector<unsigned char>>& faceFiles);

// A sky face: always 3 channels, as the cube map is RGB. A face that is not edge x edge pixels
// is scaled to that size, and `problem` says what was wrong with it (empty when nothing was).
DecodedImage decodeSkyFace(const std::vector<unsigned char>& file, int edge, std::string& problem);
