// The menus' answer to Escape and to the game's flow.
#include "ui/menu_state.hpp"

MenuScreen menuScreen(const MenuState& menus, const GameFlow& flow, bool gamePlayedBefore) {
    if (!flow.playing) {
        return gamePlayedBefore ? MenuScreen::death : MenuScreen::start;
    }
    return flow.paused && menus.pauseMenuOpen ? MenuScreen::pause : MenuScreen::none;
}

bool escapeQuits(MenuState& menus, GameFlow& flow) {
    if (menus.page != MenuPage::main && (!flow.playing || menus.pauseMenuOpen)) {
        menus.page = menus.page == MenuPage::options ? MenuPage::main : MenuPage::options;
        return false;
    }
    if (flow.playing && flow.paused && menus.pauseMenuOpen) {
        flow.paused = false;
        menus.pauseMenuOpen = false;
        return false;
    }
    // In play, and in a pause without a menu (P, or the window lost the focus): the player who
    // comes back and presses Escape wants the menu, never to lose the game.
    if (flow.playing) {
        flow.paused = true;
        menus.pauseMenuOpen = true;
        menus.page = MenuPage::main;
        return false;
    }
    return true;
}

bool escapeWouldQuit(const MenuState& menus, const GameFlow& flow) {
    return !flow.playing && menus.page == MenuPage::main;
}

void followFlow(MenuState& menus, const GameFlow& flow) {
    if (!flow.playing || !flow.paused) {
        menus.pauseMenuOpen = false;
    }
    if (flow.playing && !menus.pauseMenuOpen) {
        menus.page = MenuPage::main;
    }
}
