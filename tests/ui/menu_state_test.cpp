// Escape with menus: it opens the pause menu in play and in any pause, goes back a page, resumes
// from the pause menu, and is left to quit only on the start and death screens.
#include "ui/menu_state.hpp"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* where;
    GameFlow flow;
    MenuState menus;
    bool quits;
    GameFlow flowAfter;
    MenuState menusAfter;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, LeavesTheMenusOrQuits) {
    const EscapeCase& c = GetParam();
    GameFlow flow = c.flow;
    MenuState menus = c.menus;
    EXPECT_EQ(escapeWouldQuit(menus, flow), c.quits) << c.where << ": asked beforehand";
    EXPECT_EQ(escapeQuits(menus, flow), c.quits) << c.where;
    EXPECT_EQ(flow.playing, c.flowAfter.playing) << c.where;
    EXPECT_EQ(flow.paused, c.flowAfter.paused) << c.where;
    EXPECT_EQ(menus.pauseMenuOpen, c.menusAfter.pauseMenuOpen) << c.where;
    EXPECT_EQ(menus.page, c.menusAfter.page) << c.where;
}

constexpr GameFlow screens{.playing = false};
constexpr GameFlow inPlay{.playing = true};
constexpr GameFlow paused{.playing = true, .paused = true};
constexpr MenuState closed{};
constexpr MenuState pauseMenu{.pauseMenuOpen = true};

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeTest,
    ::testing::Values(EscapeCase{"start or death screen", screens, closed, true, screens, closed},
                      EscapeCase{"in play", inPlay, closed, false, paused, pauseMenu},
                      EscapeCase{"pause menu", paused, pauseMenu, false, inPlay, closed},
                      // P or a lost focus paused the game: Escape brings the menu, never the
                      // end of the game.
                      EscapeCase{"paused by P or the focus", paused, closed, false, paused,
                                 pauseMenu},
                      EscapeCase{"options of the pause menu",
                                 paused,
                                 {true, MenuPage::options},
                                 false,
                                 paused,
                                 pauseMenu},
                      EscapeCase{"a page of the pause menu",
                                 paused,
                                 {true, MenuPage::sound},
                                 false,
                                 paused,
                                 {true, MenuPage::options}},
                      EscapeCase{"options of the start screen",
                                 screens,
                                 {false, MenuPage::options},
                                 false,
                                 screens,
                                 closed},
                      EscapeCase{"a page of the death screen",
                                 screens,
                                 {false, MenuPage::display},
                                 false,
                                 screens,
                                 {false, MenuPage::options}}));

TEST(MenuScreen, FollowsTheFlow) {
    EXPECT_EQ(menuScreen(closed, screens, false), MenuScreen::start);
    EXPECT_EQ(menuScreen(closed, screens, true), MenuScreen::death);
    EXPECT_EQ(menuScreen(closed, inPlay, true), MenuScreen::none);
    EXPECT_EQ(menuScreen(closed, paused, true), MenuScreen::none); // P or a lost focus
    EXPECT_EQ(menuScreen(pauseMenu, paused, true), MenuScreen::pause);
}

TEST(MenuScreen, ThePauseMenuGoesWithThePause) {
    // P resumed the game under the pause menu: the menu closes, its page with it.
    MenuState menus{true, MenuPage::view};
    followFlow(menus, inPlay);
    EXPECT_FALSE(menus.pauseMenuOpen);
    EXPECT_EQ(menus.page, MenuPage::main);
    // A page opened on the death screen stays while the screen does.
    MenuState onScreen{false, MenuPage::sound};
    followFlow(onScreen, screens);
    EXPECT_EQ(onScreen.page, MenuPage::sound);
}

} // namespace
