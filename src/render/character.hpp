// One glyph of the HUD font as it sits in the glyph cache, and where a glyph lands on screen:
// the textured quad it is drawn as and how far it moves the pen.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

struct Character {
    unsigned textureId = 0;    // coverage in the red channel
    glm::ivec2 size{0, 0};     // bitmap width and rows in pixels
    glm::ivec2 bearing{0, 0};  // pen to bitmap's left edge, baseline to its top row
    std::uint32_t advance = 0; // in 1/64 pixel, as FreeType reports it
};

// Six (x, y, u, v) vertices, two triangles; v runs downwards because FreeType bitmaps store
// their top row first.
using GlyphQuad = std::array<float, 24>;

inline GlyphQuad glyphQuad(const Character& glyph, float penX, float penY, float scale) {
    const float xpos = penX + static_cast<float>(glyph.bearing.x) * scale;
    const float ypos = penY - static_cast<float>(glyph.size.y - glyph.bearing.y) * scale;
    const float w = static_cast<float>(glyph.size.x) * scale;
    const float h = static_cast<float>(glyph.size.y) * scale;
    return {xpos, ypos + h, 0.0f, 0.0f, xpos,     ypos, 0.0f, 1.0f, xpos + w, ypos,     1.0f, 1.0f,
            xpos, ypos + h, 0.0f, 0.0f, xpos + w, ypos, 1.0f, 1.0f, xpos + w, ypos + h, 1.0f, 0.0f};
}

// The pen position that puts the glyph's bitmap box, drawn at this scale, centred on centre.
inline glm::vec2 penForCentredGlyph(const Character& glyph, glm::vec2 centre, float scale) {
    const glm::vec2 size(glyph.size);
    const glm::vec2 bearing(glyph.bearing);
    // The box spans bearing.x .. bearing.x + size.x right of the pen and bearing.y - size.y ..
    // bearing.y above it.
    return {centre.x - (bearing.x + 0.5f * size.x) * scale,
            centre.y - (bearing.y - 0.5f * size.y) * scale};
}

// The advance is cut to whole pixels before scaling, so text keeps the spacing it has at 48 px.
inline float penAdvance(const Character& glyph, float scale) {
    return static_cast<float>(glyph.advance >> 6) * scale;
}
