// When the menus' changes reach the player's settings file: once an edit ends (a slider let go,
// a box ticked, a binding taken), and when the page it was on is left in the middle of it
// (Escape while a slider is held, say), so that no change is lost and a slider on the move is not
// written on every frame. Settings that match what the file holds are not written again.
#pragma once

#include "settings/player_settings.hpp"
#include "ui/menu_state.hpp"

class PlayerConfig;

class SettingsSaver {
  public:
    // saved: what the player's file holds, or would; without a config nothing is ever written.
    // config must outlive the saver.
    SettingsSaver(const PlayerSettings& saved, PlayerConfig* config);

    // After every frame's menus, or a frame without any: the settings now, the page the menus
    // are on, and whether an edit ended in that frame.
    void follow(const PlayerSettings& settings, MenuPage page, bool editDone);

  private:
    PlayerSettings saved_;
    PlayerConfig* config_;
    MenuPage shownPage_ = MenuPage::main; // as the last frame left it
};
