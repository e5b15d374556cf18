// The scene drawn below the window's resolution: drawn into the off-screen target at the scaled
// size, then scaled up over the whole window, which is bound again for what draws after.
#include "render/scene_target.hpp"
#include "support/gl_context.hpp"

#include <array>

namespace {

using SceneTargetTest = GlTest;

std::array<unsigned char, 4> pixelAt(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::array<int, 4> viewportNow() {
    std::array<int, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// Paints x from..to of the bound target in one colour.
void paintColumns(int from, int to, float red, float blue) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(from, 0, to - from, 10000);
    glClearColor(red, 0.0f, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace

TEST(SceneTargetSize, ScaledToTheNearestPixelAndNeverEmpty) {
    EXPECT_EQ(scaledSize({800, 600}, 100), (PixelSize{800, 600}));
    EXPECT_EQ(scaledSize({800, 600}, 50), (PixelSize{400, 300}));
    EXPECT_EQ(scaledSize({801, 601}, 50), (PixelSize{401, 301}));
    EXPECT_EQ(scaledSize({1, 1}, 50), (PixelSize{1, 1}));
}

// The left quarter of a half-size picture becomes the left quarter of the window, with a soft
// (bilinear) step between the halves rather than a hard one.
TEST_F(SceneTargetTest, HalfSizeSceneFillsTheWindowAndHandsItBack) {
    const Viewport window{800, 600};
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SceneTarget target;
    target.begin(window, 50);
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_NE(bound, 0);
    EXPECT_EQ(viewportNow(), (std::array<int, 4>{0, 0, 400, 300}));
    paintColumns(0, 200, 1.0f, 0.0f);
    paintColumns(200, 400, 0.0f, 1.0f);
    target.finish(window);

    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(viewportNow(), (std::array<int, 4>{0, 0, 800, 600}));
    EXPECT_EQ(pixelAt(100, 300), (std::array<unsigned char, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(700, 599), (std::array<unsigned char, 4>{0, 0, 255, 255}));
    const std::array<unsigned char, 4> step = pixelAt(400, 300);
    EXPECT_GT(step[0], 0);
    EXPECT_GT(step[2], 0);
    EXPECT_EQ(step[1], 0) << "the window's own green shows through";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A window that grows, and a scale that changes, get storage of the new size.
TEST_F(SceneTargetTest, FollowsTheWindowsSizeAndTheScale) {
    SceneTarget target;
    target.begin({400, 300}, 100);
    target.finish({400, 300});
    for (const int percent : {100, 60, 90}) {
        target.begin({800, 600}, percent);
        EXPECT_EQ(viewportNow(), (std::array<int, 4>{0, 0, 8 * percent, 6 * percent}));
        paintColumns(0, 800, 1.0f, 0.0f);
        target.finish({800, 600});
        EXPECT_EQ(pixelAt(799, 599), (std::array<unsigned char, 4>{255, 0, 0, 255})) << percent;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
