// The sky's six faces decoded and made one size, ready for the cube map. No GL here: they are
// decoded on a worker thread while the window and its context come up.
#pragma once

#include "assets/image_decode.hpp"

#include <array>
#include <string>

inline constexpr std::array<const char*, 6> skyFacePaths = {
    "Resources/skybox/right.jpg",  "Resources/skybox/left.jpg",  "Resources/skybox/top.jpg",
    "Resources/skybox/bottom.jpg", "Resources/skybox/front.jpg", "Resources/skybox/back.jpg",
};

struct SkyImages {
    std::array<std::string, 6> paths;    // +X, -X, +Y, -Y, +Z, -Z
    std::array<DecodedImage, 6> faces;   // empty where a face did not decode
    std::array<std::string, 6> problems; // what was wrong with a face that was scaled, if any
};

// Decodes the six faces, each scaled to the edge the faces share (skyFaceEdge).
SkyImages decodeSkyImages(const std::array<const char*, 6>& faces);
