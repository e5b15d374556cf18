// The text renderer on a hidden GL context: the glyph cache of the real font, the pen moves
// of renderText, where the cross-hair lands, a 1-bit bitmap font and what a broken font leaves
// behind. Pixels are read from an off-screen target to tell "drew something" from "drew nothing"
// and to find the cross-hair's box.
#include "components/game_flow.hpp"
#include "components/game_state.hpp"
#include "components/player_components.hpp"
#include "ecs/ecs.hpp"
#include "render/built_shader.hpp"
#include "render/shader.hpp"
#include "render/text_renderer.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

const char* const fontPath = "Resources/fonts/brassline.regular.otf";
const glm::vec3 white{1.0f, 1.0f, 1.0f};

// An 800 x 600 colour target matching the text renderer's viewport.
class OffscreenTarget {
  public:
    OffscreenTarget() {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glViewport(0, 0, width, height);
        clear();
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void clear() {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The smallest box (left, bottom, right, top; inclusive pixel indices, origin bottom-left)
    // holding every lit pixel inside the region; left > right when none is lit.
    glm::ivec4 litBox(int left, int bottom, int right, int top) const {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height) * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glm::ivec4 box(right + 1, top + 1, left - 1, bottom - 1);
        for (int y = bottom; y <= top; ++y) {
            for (int x = left; x <= right; ++x) {
                if (pixels[static_cast<std::size_t>((y * width + x) * 4)] != 0) {
                    box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x),
                           std::max(box.w, y)};
                }
            }
        }
        return box;
    }
    int litPixels() const {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height) * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            lit += pixels[i] != 0 ? 1 : 0;
        }
        return lit;
    }

    static constexpr int width = 800;
    static constexpr int height = 600;

  private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
};

float advanceOf(const TextRenderer& text, char code, float scale) {
    return penAdvance(text.glyphs().at(code), scale);
}

} // namespace

class TextRendererTest : public GlTest {
  protected:
    void SetUpWithGl() override {
        if (!std::filesystem::exists(fontPath)) {
            GTEST_SKIP() << fontPath << " is missing";
        }
        hudShader_ =
            builtShader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader");
        text_ = std::make_unique<TextRenderer>(&hudShader_, Viewport{800.0f, 600.0f});
        text_->loadFont(fontPath);
        target_ = std::make_unique<OffscreenTarget>();
    }
    void TearDown() override {
        target_.reset();
        text_.reset();
        hudShader_ = Shader(); // the program goes while the context exists
    }

    Shader hudShader_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<OffscreenTarget> target_;
};

TEST_F(TextRendererTest, CachesEveryAsciiCodeWithTightRows) {
    ASSERT_EQ(text_->glyphs().size(), 128u);
    EXPECT_EQ(text_->glyphs().begin()->first, 0);
    EXPECT_EQ(text_->glyphs().rbegin()->first, 127);

    const Character& letter = text_->glyphs().at('A');
    EXPECT_NE(letter.textureId, 0u);
    EXPECT_GT(letter.size.x, 0);
    EXPECT_GT(letter.size.y, 0);
    EXPECT_GT(letter.bearing.y, 0);

    const Character& space = text_->glyphs().at(' ');
    EXPECT_EQ(space.size.x * space.size.y, 0);
    EXPECT_GT(space.advance >> 6, 0u);

    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
}

TEST_F(TextRendererTest, PenMovesOnlyForCachedGlyphs) {
    const float s = 0.4f;
    struct Case {
        const char* name;
        std::string text;
        float advance;
        bool draws;
    };
    const Case cases[] = {
        {"empty string", "", 0.0f, false},
        {"space", " ", advanceOf(*text_, ' ', s), false},
        {"bytes above 127", "\xC3\xA9\xFF", 0.0f, false},
        {"letter", "A", advanceOf(*text_, 'A', s), true},
        {"letters around a byte above 127", "A\x80V",
         advanceOf(*text_, 'A', s) + advanceOf(*text_, 'V', s), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target_->clear();
        EXPECT_FLOAT_EQ(text_->renderText(c.text, 100.0f, 300.0f, s, white), 100.0f + c.advance);
        EXPECT_EQ(target_->litPixels() > 0, c.draws);
        // The opaque scene drawn next must not pay for blending.
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// renderText moves the pen by penAdvance (PenMovesOnlyForCachedGlyphs), which cuts the advance
// to whole pixels before scaling.
TEST(GlyphAdvance, IsCutToWholePixelsBeforeScaling) {
    struct Case {
        std::uint32_t advance; // in 1/64 pixel
        float scale;
        float moved;
    };
    for (const Case& c : {Case{1000, 0.4f, 6.0f} /* 15.625 px */, Case{1023, 1.0f, 15.0f},
                          Case{63, 2.0f, 0.0f}, Case{1280, 0.5f, 10.0f}}) {
        EXPECT_FLOAT_EQ(penAdvance(Character{0, {0, 0}, {0, 0}, c.advance}, c.scale), c.moved)
            << c.advance;
    }
}

TEST_F(TextRendererTest, ABrokenFontLeavesNoGlyphs) {
    for (const char* path : {"Resources/fonts/missing.otf", "CMakeLists.txt"}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        text_->loadFont(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR::FREETYPE: Failed to load font\n");
        EXPECT_TRUE(text_->glyphs().empty());

        target_->clear();
        EXPECT_FLOAT_EQ(text_->renderText("Quarantor", 100.0f, 300.0f, 1.0f, white), 100.0f);
        EXPECT_EQ(target_->litPixels(), 0);
    }
}

TEST_F(TextRendererTest, OneBitBitmapFontUploadsFullCoverageGlyphs) {
    testing::internal::CaptureStdout();
    text_->loadFont(monoBitmapFont);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(text_->glyphs().size(), 128u);

    const Character& letter = text_->glyphs().at('A');
    ASSERT_EQ(letter.size, glm::ivec2(10, 12));
    std::vector<unsigned char> texels(10 * 12);
    glBindTexture(GL_TEXTURE_2D, letter.textureId);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, monoFontA());

    target_->clear();
    text_->renderText("A", 100.0f, 300.0f, 1.0f, white);
    EXPECT_GT(target_->litPixels(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The in-game HUD of an 800 x 600 window with the real font: the "+" must mark the window's
// centre, where the shots go. Placed by its pen position alone it sat about 20 px low.
TEST_F(TextRendererTest, CrossHairIsCentredOnTheWindow) {
    ecs::registry registry;
    const ecs::entity game = registry.create();
    registry.emplace<Player>(game);
    registry.emplace<GameState>(game).wave = 1;
    text_->drawHud(registry, GameFlow{.playing = true}, false, 0.0f);

    // Every other line of the HUD sits near an edge.
    const glm::ivec4 box = target_->litBox(300, 200, 500, 400);
    ASSERT_LE(box.x, box.z) << "no cross-hair drawn";
    const glm::vec2 centre(0.5f * static_cast<float>(box.x + box.z + 1),
                           0.5f * static_cast<float>(box.y + box.w + 1));
    EXPECT_NEAR(centre.x, 400.0f, 1.0f);
    EXPECT_NEAR(centre.y, 300.0f, 1.0f);
}

TEST(TextQuadTest, CentredPenPutsTheGlyphBoxOnTheCentre) {
    // 10 x 20 bitmap, 2 px right of the pen, top 15 px above the baseline.
    const Character glyph{7, {10, 20}, {2, 15}, 12 << 6};
    const glm::vec2 pen = penForCentredGlyph(glyph, {400.0f, 300.0f}, 0.5f);
    EXPECT_EQ(pen, glm::vec2(400.0f - (2 + 5) * 0.5f, 300.0f - (15 - 10) * 0.5f));
    const GlyphQuad quad = glyphQuad(glyph, pen.x, pen.y, 0.5f);
    // Vertices 1 and 5 are the bottom-left and top-right corners.
    EXPECT_FLOAT_EQ(0.5f * (quad[4] + quad[20]), 400.0f);
    EXPECT_FLOAT_EQ(0.5f * (quad[5] + quad[21]), 300.0f);
}

TEST(TextQuadTest, GlyphQuadHangsFromTheBaseline) {
    // 10 x 20 bitmap, 2 px right of the pen, top 15 px above the baseline: 5 px descend.
    const Character glyph{7, {10, 20}, {2, 15}, 12 << 6};
    const GlyphQuad quad = glyphQuad(glyph, 100.0f, 50.0f, 0.5f);
    // left 101, right 106, bottom 50 - 5 * 0.5, top bottom + 20 * 0.5
    const GlyphQuad expected = {
        101.0f, 57.5f, 0.0f, 0.0f, 101.0f, 47.5f, 0.0f, 1.0f, 106.0f, 47.5f, 1.0f, 1.0f,
        101.0f, 57.5f, 0.0f, 0.0f, 106.0f, 47.5f, 1.0f, 1.0f, 106.0f, 57.5f, 1.0f, 0.0f,
    };
    EXPECT_EQ(quad, expected);
    EXPECT_FLOAT_EQ(penAdvance(glyph, 0.5f), 6.0f);
}
