// Following the framebuffer's size on a real GL context: the renderer's viewport, GL's viewport
// and the HUD's text scale change together, and a minimised window (size 0) is simply not drawn.
#include "app/window_resize.hpp"

#include "render/renderer.hpp"
#include "render/shader.hpp"
#include "render/text_renderer.hpp"
#include "support/gl_context.hpp"

#include <array>
#include <cmath>

namespace {

class WindowResizeTest : public GlTest {
  protected:
    static std::array<GLint, 4> viewport() {
        std::array<GLint, 4> box{};
        glGetIntegerv(GL_VIEWPORT, box.data());
        return box;
    }
};

TEST_F(WindowResizeTest, ViewportSizeAndTextScaleFollowTheFramebuffer) {
    Shader shader; // never used: nothing is drawn here
    TextRenderer text(&shader, Viewport{800.0f, 600.0f});
    Renderer renderer;
    renderer.textRenderer = &text;
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{1200, 800, 0.6f}, Case{500, 375, 0.25f}, Case{2000, 400, 0.5f},
                          Case{800, 600, 0.4f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        followFramebufferSize(renderer, c.width, c.height);
        const Viewport expected{static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_EQ(renderer.viewport, expected);
        EXPECT_EQ(text.viewport(), expected);
        EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, c.width, c.height}));
        EXPECT_FLOAT_EQ(text.baseScale, c.scale);
        EXPECT_TRUE(renderer.viewport.hasArea());
    }
}

TEST_F(WindowResizeTest, MinimisedWindowIsNotDrawnAndNothingBecomesNaN) {
    Renderer renderer; // without a text renderer yet, as while the window is being made
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{640, 0}, std::pair{0, 480}}) {
        followFramebufferSize(renderer, width, height);
        EXPECT_FALSE(renderer.viewport.hasArea());
        EXPECT_FALSE(std::isnan(hudTextScale(renderer.viewport.width, renderer.viewport.height)));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    followFramebufferSize(renderer, 640, 480);
    EXPECT_TRUE(renderer.viewport.hasArea());
}

} // namespace
