// The game as main makes it, on a real window with its scripted player: the frame's rules hold
// whatever the screen shows. Needs a display (make test provides a virtual one).
#include "app/game.hpp"

#include "app/frame_observer.hpp"
#include "app/key_callback.hpp"
#include "app/window_resize.hpp"
#include "components/all.hpp"
#include "input/scripted_input.hpp"
#include "support/gl_context.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

constexpr float frameTime = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            SKIP_OR_FAIL_WITHOUT_GL("DISPLAY is not set");
        }
        game_.emplace(PlayerSettings{}, 1u, &input_);
    }
    void TearDown() override { game_.reset(); }

    // One frame as the game loop runs it.
    void frame() {
        FrameObserver unobserved;
        game_->frame(frameTime, t_, unobserved);
        t_ += frameTime;
    }

    Player& player() { return registry().get<Player>(registry().view<Player>().front()); }
    GameState& state() { return registry().get<GameState>(registry().view<GameState>().front()); }
    ecs::registry& registry() { return game_->entities(); }

    ScriptedInput input_;
    std::optional<Game> game_;
    float t_ = 0.0f;
};

// With the HUD hidden (F4) the game used to play on at 0 hp: only the drawn HUD ended it.
TEST_F(GameTest, AtZeroHpTheGameEndsWithTheHudHidden) {
    onKeyReleased(game_->window(), GLFW_KEY_ENTER);
    frame();
    ASSERT_TRUE(game_->flow().playing);
    onKeyReleased(game_->window(), GLFW_KEY_F4);
    ASSERT_FALSE(game_->display().showHud);
    frame();

    player().hp = 0.0f;
    frame();
    EXPECT_FALSE(game_->flow().playing);
    const GameState atDeath = state();
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    EXPECT_EQ(state().wave, atDeath.wave);
    EXPECT_EQ(state().kills, atDeath.kills);
}

// Events are handled in the poll between frames and never inside one, also while the window has
// no pixels to draw into: waiting for them belongs to the poll. A resize handled inside the frame
// slipped past the poll's re-centring of the cursor.
TEST_F(GameTest, AFrameHandlesNoEventsEvenWithNothingToDrawInto) {
    framebufferSizeCallback(game_->window(), 0, 0); // as a minimised window reports it
    glfwSetWindowSize(game_->window(), 640, 480);
    frame();
    EXPECT_EQ(game_->viewport(), Viewport{}) << "the resize was handled inside the frame";
    for (int poll = 0; poll < 200 && game_->viewport() == Viewport{}; ++poll) {
        game_->pollEvents();
    }
    EXPECT_EQ(game_->viewport(), (Viewport{640.0f, 480.0f}));
}

// A mouse button bound to pause works as P does, on release, and a second click goes on.
TEST_F(GameTest, AMouseButtonBoundToPausePauses) {
    PlayerSettings settings;
    settings.controls.bindings.of(Action::pause).at(1) = mouseBinding(GLFW_MOUSE_BUTTON_4);
    game_.reset();
    game_.emplace(settings, 1u, &input_);
    onKeyReleased(game_->window(), GLFW_KEY_ENTER);
    frame();
    ASSERT_TRUE(game_->flow().playing);
    mouseButtonCallback(game_->window(), GLFW_MOUSE_BUTTON_4, GLFW_PRESS, 0);
    EXPECT_FALSE(game_->flow().paused) << "a press alone does nothing, as with keys";
    mouseButtonCallback(game_->window(), GLFW_MOUSE_BUTTON_4, GLFW_RELEASE, 0);
    EXPECT_TRUE(game_->flow().paused);
    mouseButtonCallback(game_->window(), GLFW_MOUSE_BUTTON_4, GLFW_PRESS, 0);
    mouseButtonCallback(game_->window(), GLFW_MOUSE_BUTTON_4, GLFW_RELEASE, 0);
    EXPECT_FALSE(game_->flow().paused);
}

} // namespace
