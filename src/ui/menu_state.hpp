// Which menu shows and which of its pages: the frame owns one MenuState and hands it to the
// menus; the key callback reaches it through the window to open, leave and close menus.
#pragma once

#include "platform/game_flow.hpp"

enum class MenuPage { main, options, view, sound, display, controls, game };

struct MenuState {
    bool pauseMenuOpen = false; // Escape in play opened it over the paused game
    MenuPage page = MenuPage::main;
};

// Which menu the game's flow shows, if any.
enum class MenuScreen { none, start, death, pause };

// The start screen before the first game, the death screen after one, and the pause menu over a
// game that Escape paused. A game paused by P or by a lost focus shows no menu.
MenuScreen menuScreen(const MenuState& menus, const GameFlow& flow, bool gamePlayedBefore);

// What Escape did: in play it opens the pause menu (pausing the game), on a page it goes back
// one page, on the pause menu it resumes; true when it is left to quit, as on the start and
// death screens and over a game that P paused.
bool escapeQuits(MenuState& menus, GameFlow& flow);

// The pause menu goes with the pause: closed whenever the game is not paused any more.
void followFlow(MenuState& menus, const GameFlow& flow);
