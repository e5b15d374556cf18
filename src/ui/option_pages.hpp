// The View, Sound and Display pages: each control changes the settings at once, each page can go
// back to the shipped defaults.
#pragma once

#include "settings/player_settings.hpp"
#include "ui/menu_state.hpp"
#include "ui/menus.hpp"

struct PageOutcome {
    bool changed = false; // a setting changed this frame
    bool done = false;    // an edit ended this frame (a slider let go, a box ticked)
    bool back = false;    // Back was pressed
};

PageOutcome showOptionPage(MenuPage page, PlayerSettings& settings, const PlayerSettings& defaults,
                           const MenuChoices& choices, float width, float height);
