// The menus of the start, death and pause screens and the option pages behind them, built for
// one frame with ImGui (between MenuLayer::beginFrame and render). They change the player's
// settings in place and say what the player chose; the frame acts on it.
#pragma once

#include "settings/player_settings.hpp"
#include "ui/binding_capture.hpp"
#include "ui/menu_state.hpp"

#include <vector>

enum class MenuChoice { none, play, resume, restart, quit };

// A window size the monitor offers, in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// What the pages offer beyond the settings themselves.
struct MenuChoices {
    std::vector<WindowSize> windowSizes; // the monitor's modes, without repeats
    float contentScale = 1.0f;           // the monitor's: the text scale nobody chose
    bool rawMouseSupported = false;      // the system offers unaccelerated mouse motion
};

struct MenuOutcome {
    MenuChoice choice = MenuChoice::none;
    bool settingsChanged = false; // to apply at once
    bool settingsDone = false;    // an edit is finished: to save
};

// Builds the menu the screen shows, or its current page, in a window of width x height pixels.
// capture is the Controls page's binding in progress.
MenuOutcome showMenus(MenuScreen screen, MenuState& menus, BindingCapture& capture,
                      PlayerSettings& settings, const PlayerSettings& defaults,
                      const MenuChoices& choices, float width, float height);
