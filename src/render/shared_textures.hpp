// Textures that several models of one catalogue use (the man's and the woman's skin, the book's
// and the thrown book's, the syringes' normal map), each file uploaded once. It owns the GL
// textures: it must outlive the models that borrow them and go while the GL context exists.
#pragma once

#include "render/gl_object.hpp"

#include <map>
#include <string>

struct DecodedImage;

class SharedTextures {
  public:
    struct Entry {
        unsigned id = 0;
        bool decoded = false; // false: an empty texture, whose file's line was printed once
    };

    // The file's texture: uploaded from image the first time the file is asked for (image may
    // then be null, and the file is decoded here), the same one every time after.
    Entry texture(const std::string& file, const DecodedImage* image);
    bool contains(const std::string& file) const { return byFile_.contains(file); }

  private:
    struct Owned {
        GlTexture texture;
        bool decoded = false;
    };
    std::map<std::string, Owned> byFile_;
};
