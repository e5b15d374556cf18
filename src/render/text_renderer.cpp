// Glyph cache and text drawing of the HUD font.
#include "render/text_renderer.hpp"

#include "assets/glyph_raster.hpp"
#include "platform/diagnostics.hpp"
#include "render/shader.hpp"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>

namespace {

constexpr int cachedCodes = 128;
constexpr GLsizeiptr quadBytes = sizeof(GlyphQuad);

GlTexture uploadGlyph(const RasterGlyph& glyph) {
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, glyph.size.x, glyph.size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyph.coverage.empty() ? nullptr : glyph.coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

constexpr double maxTextAspect = 2.5;

} // namespace

float shadowOffset(float scale) {
    // A tenth of the glyphs' raster height: 2 pixels for the HUD's text in an 800-wide window.
    return std::max(1.0f, 0.1f * static_cast<float>(glyphPixelHeight) * scale);
}

float hudTextScale(float width, float height) {
    const double textWidth =
        std::min(static_cast<double>(width), maxTextAspect * static_cast<double>(height));
    return static_cast<float>(textWidth * 0.0005);
}

TextRenderer::TextRenderer(Shader* textShader, const Viewport& viewport)
    : baseScale(hudTextScale(viewport.width, viewport.height)), shader_(textShader),
      viewport_(viewport), vbo_(GlBuffer::create()), vao_(GlVertexArray::create()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, quadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void TextRenderer::setViewport(const Viewport& viewport) {
    viewport_ = viewport;
    baseScale = hudTextScale(viewport.width, viewport.height);
}

void TextRenderer::loadFont(const std::string& path) {
    characters_.clear();
    glyphTextures_.clear();

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        diagnose("ERROR::FREETYPE: Could not init FreeType Library");
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        diagnose("ERROR::FREETYPE: Failed to load font");
        FT_Done_FreeType(library);
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);

    // Glyph rows are tightly packed bytes (see glyph_raster). Left at 1 on purpose: the model
    // textures loaded after the font rely on it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    for (int code = 0; code < cachedCodes; ++code) {
        RasterGlyph raster;
        if (!rasteriseGlyph(library, face, static_cast<FT_ULong>(code), raster)) {
            diagnose("ERROR::FREETYTPE: Failed to load Glyph");
            continue;
        }
        glyphTextures_.push_back(uploadGlyph(raster));
        const Character glyph{glyphTextures_.back().get(), raster.size, raster.bearing,
                              raster.advance};
        characters_.emplace(static_cast<char>(code), glyph);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

const Character& TextRenderer::glyphOf(char code) const {
    static const Character emptyGlyph{};
    const auto found = characters_.find(code);
    return found == characters_.end() ? emptyGlyph : found->second;
}

float TextRenderer::renderText(const std::string& text, float x, float y, float scale,
                               const glm::vec3& colour) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    shader_->use();
    // Rebuilt on every call: the viewport follows the window's size. Window pixels from the
    // bottom-left corner.
    const float right = viewport_.width;
    const float top = viewport_.height;
    shader_->setMat4("projection", glm::ortho(0.0f, right, 0.0f, top, -1.0f, 1.0f));

    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.get());
    // The whole line's shadow first, so that no shadow falls on a neighbouring letter. Text
    // writes no depth: at one depth, a shadow's quad would hide the letters drawn over it.
    glDepthMask(GL_FALSE);
    const float offset = shadowOffset(scale);
    drawGlyphs(text, x + offset, y - offset, scale, shadowColour);
    const float end = drawGlyphs(text, x, y, scale, colour);
    glDepthMask(GL_TRUE);
    // The scene after it is opaque: blending there would only cost every pixel a read of the
    // colour it covers.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return end;
}

float TextRenderer::drawGlyphs(const std::string& text, float x, float y, float scale,
                               const glm::vec3& colour) {
    shader_->setVec3("textColor", colour);
    for (const char code : text) {
        const Character& glyph = glyphOf(code);
        const GlyphQuad quad = glyphQuad(glyph, x, y, scale);
        glBindTexture(GL_TEXTURE_2D, glyph.textureId);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
        glBufferSubData(GL_ARRAY_BUFFER, 0, quadBytes, quad.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        x += penAdvance(glyph, scale);
    }
    return x;
}
