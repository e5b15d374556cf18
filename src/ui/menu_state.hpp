// Which menu shows and which of its pages: the frame owns one MenuState and hands it to the
// menus; the key callback reaches it through the window to open, leave and close menus.
#pragma once

#include "components/game_flow.hpp"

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

// What Escape did: in play, and in a pause that shows no menu, it opens the pause menu (pausing
// the game), on a page it goes back one page, on the pause menu it resumes. True when it is left
// to quit, only on the start and death screens, whose menu shows Quit: no game is in progress
// there, and the last one's result is already kept. A game in progress is only ever left
// through the pause menu's Quit.
bool escapeQuits(MenuState& menus, GameFlow& flow);

// Whether Escape would quit now: on the start and death screens' own menu.
bool escapeWouldQuit(const MenuState& menus, const GameFlow& flow);

// The pause menu goes with the pause: closed whenever the game is not paused any more.
void followFlow(MenuState& menus, const GameFlow& flow);
