// Every line of every screen inside the window, with the game's own font, at the sizes a resized
// window or a monitor may have, from small and tall to very wide.
#include "render/built_shader.hpp"
#include "render/hud_layout.hpp"
#include "render/shader.hpp"
#include "render/text_renderer.hpp"
#include "support/gl_context.hpp"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Lays out each screen at a range of window sizes and requires the ink of each line to stay inside
// the window. The fixture loads the font through a text renderer, and layout and measurement then
// read the same glyph map. A Box starts inside out, low sides at the largest float and high sides
// at the lowest, so the first quad replaces all four, and a line without ink passes the checks.
struct Box {
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
};

// The area the glyph quads of one line cover, as renderText places them.
Box inkOf(const HudLine& line, const std::map<char, Character>& glyphs) {
    Box box;
    float pen = line.x;
    for (const char code : line.text) {
        // at() throws for a character the font lacks, so such a line fails the test instead of
        // being measured too short.
        const Character& glyph = glyphs.at(code);
        const GlyphQuad quad = glyphQuad(glyph, pen, line.y, line.scale);
        // A glyph without width, such as a space, covers nothing and must not stretch the box, but
        // it still moves the pen.
        if (glyph.size.x > 0) {
            // Each vertex takes four floats beginning with x and y: 4 and 5 belong to vertex 1,
            // the bottom-left corner, and 20 and 21 to vertex 5, the top-right one.
            box.left = std::min(box.left, quad[4]);
            box.bottom = std::min(box.bottom, quad[5]);
            box.right = std::max(box.right, quad[20]);
            box.top = std::max(box.top, quad[21]);
        }
        pen += penAdvance(glyph, line.scale);
    }
    return box;
}

class HudFitTest : public GlTest {
  protected:
    void SetUpWithGl() override {
        shader_ =
            builtShader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader");
        text_ = std::make_unique<TextRenderer>(&shader_, Viewport{800.0f, 600.0f});
        text_->loadFont("Resources/fonts/brassline.regular.otf");
        ASSERT_EQ(text_->glyphs().size(), 128u);
    }
    void TearDown() override {
        // The renderer was given the shader's address, so it goes first.
        text_.reset();
        shader_ = Shader(); // the program goes while the context exists
    }

    // Declared before text_, so that destruction in reverse member order also ends the renderer
    // before the shader.
    Shader shader_;
    std::unique_ptr<TextRenderer> text_;
};

// The expected values follow min(width, 2.5 * height) / 2000: 1280 x 720 gives 1280 / 2000 = 0.64,
// while 2000 x 500 is capped at 1250 / 2000 = 0.625.
TEST(HudTextScale, FollowsTheWidthUpToTwoAndAHalfTimesTheHeight) {
    EXPECT_FLOAT_EQ(hudTextScale(800, 600), 0.4f);
    EXPECT_FLOAT_EQ(hudTextScale(1280, 720), 0.64f);
    EXPECT_FLOAT_EQ(hudTextScale(500, 375), 0.25f);
    EXPECT_FLOAT_EQ(hudTextScale(1250, 500), 0.625f);
    EXPECT_FLOAT_EQ(hudTextScale(2000, 500), 0.625f) << "very wide: by the height";
    EXPECT_EQ(hudTextScale(0, 0), 0.0f);
}

TEST_F(HudFitTest, EveryLineOfEveryScreenStaysInsideTheWindow) {
    struct Size {
        float width, height;
    };
    const Size sizes[] = {{800, 600},  {500, 375},   {1600, 1000}, {1280, 720},  {1920, 1080},
                          {1200, 500}, {2560, 1080}, {2000, 500},  {5120, 1440}, {300, 900}};
    Player player;
    // Times above zero and counts of several digits bring out the optional lines and make the
    // texts long.
    player.hp = 100.0f;
    player.shieldTime = 29.9f;
    player.maskTime = 9.9f;
    player.grenades = 12;
    player.rateBoosts = 12;
    player.damageBoosts = 12;
    GameState state;
    state.wave = 12;
    state.kills = 1234;
    state.spectator = true;
    state.flew = true; // the death screen's line about the record

    struct Screen {
        const char* name;
        bool playing, paused;
        int wave;
    };
    const Screen screens[] = {{"start", false, false, 0},
                              {"in game", true, false, 12},
                              {"paused", true, true, 12},
                              {"death", false, false, 12}};
    for (const Size& size : sizes) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.width)) + " x " +
                         std::to_string(static_cast<int>(size.height)) + ", " + screen.name);
            HudFrame frame;
            frame.playing = screen.playing;
            frame.paused = screen.paused;
            frame.showFps = true;
            frame.fps = 999.0f; // the fixed place of the line holds three digits
            frame.width = size.width;
            frame.height = size.height;
            // The scale follows the size under test, so a 300 x 900 window is laid out at 300 /
            // 2000 = 0.15.
            frame.baseScale = hudTextScale(size.width, size.height);
            frame.best = GameResult{123, 12345};
            frame.glyphs = &text_->glyphs();
            // The last enemies' markers, all round the window's edge.
            frame.enemyDirections = {{1, 0},  {0.6f, 0.8f},   {0, 1},  {-0.8f, 0.6f},
                                     {-1, 0}, {-0.6f, -0.8f}, {0, -1}, {0.8f, -0.6f}};
            // The wave separates the two screens shown while not playing: 0 gives the start
            // screen, a later wave the death screen.
            state.wave = screen.wave;
            for (const HudLine& line : layoutHud(player, state, frame)) {
                const Box ink = inkOf(line, text_->glyphs());
                EXPECT_GE(ink.left, 0.0f) << line.text;
                EXPECT_GE(ink.bottom, 0.0f) << line.text;
                EXPECT_LE(ink.right, size.width) << line.text;
                EXPECT_LE(ink.top, size.height) << line.text;
            }
        }
    }
}

} // namespace
