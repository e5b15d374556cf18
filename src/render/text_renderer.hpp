// Single-line 2-D text in window pixels over the 3-D scene: the glyph cache of one font (codes
// 0-127 rasterised once at 48 px, one GL texture each) and one streamed quad per character.
// It also carries the HUD's colours and base scale, and draws the HUD (hud.cpp).
#pragma once

#include "components/game_flow.hpp"
#include "ecs/fwd.hpp"
#include "render/character.hpp"
#include "render/gl_object.hpp"
#include "render/viewport.hpp"

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

struct Shader;

// The HUD's base text scale for a window of width x height: 0.0005 per pixel of width (0.4 at
// 800 wide). A window more than 2.5 times as wide as tall scales by 2.5 times its height instead,
// or the top lines would leave the window and the bottom lines run into each other.
float hudTextScale(float width, float height);

// How far down and right each line's dark shadow falls, in pixels, for text drawn at scale: far
// enough to part white letters from a white cloud, near enough to read as one letter.
float shadowOffset(float scale);

class TextRenderer {
  public:
    // Needs a current GL context; the shader is borrowed from the window that owns both, and
    // the text is laid out in its viewport. The glyph textures, the quad's buffer and vertex
    // array go with the object, while the context exists.
    TextRenderer(Shader* textShader, const Viewport& viewport);

    // The window's new size: the projection and the HUD's base scale follow it.
    void setViewport(const Viewport& viewport);
    const Viewport& viewport() const { return viewport_; }

    // Failures are printed and leave the cache without the glyphs that failed.
    void loadFont(const std::string& path);

    // Draws text with its pen starting at (x, y), origin bottom-left, over a dark shadow that
    // keeps it readable over sky and grass alike, and returns where the pen ends. Bytes without
    // a cached glyph draw nothing and do not move the pen.
    float renderText(const std::string& text, float x, float y, float scale,
                     const glm::vec3& colour);

    // The in-game HUD, the start screen or the death screen, as the flow stands; the frame
    // rate fps too with showFps (F3); the marks round the cross-hair only with hitMarker.
    void drawHud(ecs::registry& registry, const GameFlow& flow, bool showFps, float fps,
                 bool hitMarker = true);

    // The glyph cache; the texture names in it are this renderer's.
    const std::map<char, Character>& glyphs() const { return characters_; }

    glm::vec3 white{1.0f, 1.0f, 1.0f};
    glm::vec3 red{1.0f, 0.0f, 0.0f};
    glm::vec3 green{0.0f, 1.0f, 0.0f};
    glm::vec3 shadowColour{0.0f, 0.0f, 0.0f};
    float baseScale = 0.0f;   // follows the viewport (hudTextScale)
    std::string controlsHelp; // the start screen's controls at the player's keys
    std::string pauseHelp;    // the pause line at the player's keys

  private:
    // One pass of the line's glyphs in one colour; gives where the pen ends.
    float drawGlyphs(const std::string& text, float x, float y, float scale,
                     const glm::vec3& colour);
    const Character& glyphOf(char code) const;

    Shader* shader_ = nullptr;
    Viewport viewport_;
    // The textures come before the cache that names them, so they go after it.
    std::vector<GlTexture> glyphTextures_;
    std::map<char, Character> characters_;
    // The buffer comes before the vertex array that refers to it, so it goes after it.
    GlBuffer vbo_;
    GlVertexArray vao_;
};
