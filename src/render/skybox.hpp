// The sky: a cube map drawn on the far plane around the camera, behind everything else.
// Its cube map is also every mesh's environment map.
#pragma once

#include "render/gl_object.hpp"

#include <glm/fwd.hpp>

struct Shader;
struct SkyImages;

class Skybox {
  public:
    Shader* shader = nullptr; // the sky program, borrowed from the window that owns both

    // Loads the six faces from Resources/skybox/ (a face that fails is reported, the rest load)
    // and builds the cube; leaves the cube's vertex array bound. The cube map and the cube go
    // with the sky: while the GL context exists.
    explicit Skybox(Shader* skyShader);
    // The same with the faces decoded already.
    Skybox(Shader* skyShader, const SkyImages& sky);

    // Draws with the frame's view (its translation dropped, so moving never moves the sky).
    void draw(const glm::mat4& view, const glm::mat4& projection) const;

    unsigned cubeMap() const { return cubeMap_.get(); }
    unsigned vertexArray() const { return vao_.get(); }

  private:
    GlTexture cubeMap_;
    // The buffer comes before the vertex array that refers to it, so it goes after it.
    GlBuffer vbo_;
    GlVertexArray vao_;
};

// Loads the six faces in +X, -X, +Y, -Y, +Z, -Z order into a new cube map on the active unit.
// A face that is not square or not the size the other faces share is named in one line and
// scaled to match, so the cube map stays complete and the sky shows.
GlTexture loadCubemap(const char* const (&faces)[6]);
// The same for faces decoded already: the lines are printed here, as the faces go up.
GlTexture uploadCubemap(const SkyImages& sky);

// The view rotation alone: upper-left 3x3 kept, translation row and column zeroed.
glm::mat4 viewWithoutTranslation(const glm::mat4& view);
