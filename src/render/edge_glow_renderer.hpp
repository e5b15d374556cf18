// Draws the glow bands with the HUD's text program: a one-row texture whose coverage rises
// evenly from 0 to 1 stands in for a glyph, and each band's quad reads it from the band's
// strength at the edge down to 0 at its inner side.
#pragma once

#include "render/edge_glow.hpp"
#include "render/gl_object.hpp"

#include <glm/vec3.hpp>

struct Shader;

class EdgeGlowRenderer {
  public:
    // Needs a current GL context; the program is borrowed from the window that owns both. The
    // ramp, the quad's buffer and vertex array go with the object, while the context exists.
    explicit EdgeGlowRenderer(Shader* hudShader);

    // Over whatever is drawn, in a window of width x height pixels.
    void draw(const std::vector<GlowBand>& bands, float width, float height) const;

    glm::vec3 colour{0.8f, 0.0f, 0.0f};

  private:
    Shader* shader_;
    GlTexture ramp_;
    // The buffer comes before the vertex array that refers to it, so it goes after it.
    GlBuffer vbo_;
    GlVertexArray vao_;
};
