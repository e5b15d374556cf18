// The ramp's texels sit at their centres, so coordinates are mapped into [half a texel, one less
// half]: the edge then reads exactly the band's strength and the inner side exactly nothing.
#include "render/edge_glow_renderer.hpp"

#include "render/shader.hpp"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstdint>

namespace {

constexpr int rampTexels = 256;
constexpr std::size_t bandFloats = 24; // six (x, y, u, v) vertices

// Where coverage c (0 to 1) lies on the ramp.
float rampCoordinate(float coverage) {
    constexpr float half = 0.5f / static_cast<float>(rampTexels);
    return half + coverage * (1.0f - 2.0f * half);
}

std::array<float, bandFloats> bandVertices(const GlowBand& band) {
    const float strong = rampCoordinate(band.strength);
    const float none = rampCoordinate(0.0f);
    // The coverage at each corner: the strength on the edge's side, nothing on the inner side.
    const auto at = [&](bool atRight, bool atTop) {
        bool onEdge = false;
        switch (band.edge) {
        case ScreenEdge::left:
            onEdge = !atRight;
            break;
        case ScreenEdge::right:
            onEdge = atRight;
            break;
        case ScreenEdge::top:
            onEdge = atTop;
            break;
        case ScreenEdge::bottom:
            onEdge = !atTop;
            break;
        }
        return onEdge ? strong : none;
    };
    return {band.x0, band.y1, at(false, true), 0.5f, band.x0, band.y0, at(false, false), 0.5f,
            band.x1, band.y0, at(true, false), 0.5f, band.x0, band.y1, at(false, true),  0.5f,
            band.x1, band.y0, at(true, false), 0.5f, band.x1, band.y1, at(true, true),   0.5f};
}

} // namespace

EdgeGlowRenderer::EdgeGlowRenderer(Shader* hudShader)
    : shader_(hudShader), ramp_(GlTexture::create()), vbo_(GlBuffer::create()),
      vao_(GlVertexArray::create()) {
    std::array<std::uint8_t, rampTexels> coverage{};
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        coverage.at(i) = static_cast<std::uint8_t>(i * 255 / (coverage.size() - 1));
    }
    glBindTexture(GL_TEXTURE_2D, ramp_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, rampTexels, 1, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, bandFloats * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void EdgeGlowRenderer::draw(const std::vector<GlowBand>& bands, float width, float height) const {
    if (bands.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    shader_->use();
    // glm::ortho takes left, right, bottom, top: the width and height are where they belong.
    // NOLINTNEXTLINE(readability-suspicious-call-argument)
    shader_->setMat4("projection", glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f));
    shader_->setVec3("textColor", colour);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ramp_.get());
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    for (const GlowBand& band : bands) {
        const std::array<float, bandFloats> vertices = bandVertices(band);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND); // as the text does: the opaque scene draws without it
}
