// What the pause and menu inputs do to a game in progress, through the window's callbacks as the
// keys, the focus and the pad's Start reach them: no pause, whatever began it, is ever left by
// the game closing. On a hidden window (make test provides a display).
#include "app/key_callback.hpp"
#include "app/pause.hpp"
#include "app/window_links.hpp"
#include "input/binding_table.hpp"
#include "input/gamepad_state.hpp"
#include "ui/menu_state.hpp"

#include "support/gl_context.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

class PauseExitsTest : public GlTest {
  protected:
    void SetUpWithGl() override {
        links_.flow = &flow_;
        links_.menus = &menus_;
        links_.display = &display_;
        glfwSetWindowUserPointer(window(), &links_);
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
    }
    void TearDown() override {
        if (context_ != nullptr && context_->ok()) {
            glfwSetWindowUserPointer(window(), nullptr);
        }
    }

    static GLFWwindow* window() { return context_->window(); }
    bool closing() const { return glfwWindowShouldClose(window()) == GLFW_TRUE; }

    // What the pad's Start stands for in play: the action it is bound to by default.
    void padStart() {
        const std::optional<Action> action =
            actionOf(defaultBindings(), padButtonBinding(padButtons::start));
        ASSERT_TRUE(action.has_value());
        onMenuOrPause(window(), *action);
    }

    GameFlow flow_{.playing = true};
    MenuState menus_;
    DisplaySwitches display_;
    WindowLinks links_;
};

TEST_F(PauseExitsTest, AfterALostFocusEscapeBringsTheMenuAndTheGameGoesOn) {
    focusCallback(window(), GLFW_FALSE);
    ASSERT_TRUE(flow_.paused);
    EXPECT_EQ(menuScreen(menus_, flow_, true), MenuScreen::none) << "\"PAUSED\" and its line";
    onKeyReleased(window(), GLFW_KEY_ESCAPE);
    EXPECT_FALSE(closing()) << "Escape in a pause ended the game";
    EXPECT_TRUE(flow_.paused);
    EXPECT_EQ(menuScreen(menus_, flow_, true), MenuScreen::pause);
    onKeyReleased(window(), GLFW_KEY_ESCAPE); // the pause menu's Escape resumes
    EXPECT_FALSE(flow_.paused);
    EXPECT_FALSE(closing());
}

TEST_F(PauseExitsTest, APadStartDuringAFocusPauseOpensTheMenuAndAnotherResumes) {
    focusCallback(window(), GLFW_FALSE);
    ASSERT_TRUE(flow_.paused);
    padStart();
    EXPECT_FALSE(closing()) << "Start in a pause ended the game";
    EXPECT_EQ(menuScreen(menus_, flow_, true), MenuScreen::pause);
    padStart();
    EXPECT_FALSE(flow_.paused) << "Start on the pause menu goes back to the game";
    EXPECT_FALSE(closing());
}

TEST_F(PauseExitsTest, OverAPPauseEscapeBringsTheMenuAndOnlyTheScreensQuit) {
    onKeyReleased(window(), GLFW_KEY_P);
    ASSERT_TRUE(flow_.paused);
    onKeyReleased(window(), GLFW_KEY_ESCAPE);
    EXPECT_FALSE(closing());
    EXPECT_EQ(menuScreen(menus_, flow_, true), MenuScreen::pause);

    // On the start and death screens, whose menu shows Quit, Escape quits; nothing is lost there.
    flow_ = GameFlow{.playing = false};
    menus_ = MenuState{};
    onKeyReleased(window(), GLFW_KEY_ESCAPE);
    EXPECT_TRUE(closing());
}

} // namespace
