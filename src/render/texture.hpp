// A texture image uploaded to GL, and the loaders that decode and upload one file.
#pragma once

#include "render/gl_object.hpp"

#include <string>

// A texture as meshes bind it: the name is borrowed from its owner (the model or the shelf).
struct Texture {
    unsigned id = 0;
    std::string type; // "texture_diffuse" or "texture_normal"
    std::string path; // as the material names it; the model's texture cache key
};

struct DecodedImage;

// Returns a new GL texture even when the file cannot be decoded (it then has no image and a
// diagnostic line is printed), so meshes always have something to bind.
GlTexture loadTexture(const std::string& file);
// The same for an image decoded already (on another thread, say); file names it in the line.
GlTexture uploadTexture(const DecodedImage& image, const std::string& file);
