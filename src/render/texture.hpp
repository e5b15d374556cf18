// A texture image uploaded to GL, and the loaders that decode and upload one file.
#pragma once

#include <string>

struct Texture {
    unsigned id = 0;
    std::string type; // "texture_diffuse" or "texture_normal"
    std::string path; // as the material names it; the model's texture cache key
};

struct DecodedImage;

// Returns a new GL texture name even when the file cannot be decoded (it then has no image and
// a diagnostic line is printed), so meshes always have something to bind.
unsigned loadTexture(const std::string& file);
// The same for an image decoded already (on another thread, say); file names it in the line.
unsigned uploadTexture(const DecodedImage& image, const std::string& file);
