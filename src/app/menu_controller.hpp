// The menus of a game played at the keys: the pad followed outside play, the start, death and
// pause menus with their option pages drawn over the frame, what the player chose there followed,
// and the settings changed there put into effect at once and saved to the player's file.
#pragma once

#include "app/settings_saver.hpp"
#include "components/game_flow.hpp"
#include "input/gamepad_state.hpp"
#include "settings/player_settings.hpp"
#include "ui/binding_capture.hpp"
#include "ui/menu_layer.hpp"
#include "ui/menu_state.hpp"
#include "ui/menus.hpp"

struct GLFWwindow;
struct GameContext;
struct Renderer;
class GlfwInput;
class PlayerConfig;
class SoundEngine;

// Where the settings the menus change take effect while the game runs.
struct SettingsTargets {
    GameContext* context; // the controls, and the difficulty of the next game
    Renderer* renderer;   // the view, the screen effects and the HUD's lines that name keys
    SoundEngine* sound;   // the volumes
};

class MenuController {
  public:
    // The menus on window, whose input reads the pad. They change settings in place and save
    // them to config (when given). Everything given must outlive the controller, and the
    // window's GL context must be current while it is made and while it goes.
    MenuController(GLFWwindow* window, GlfwInput& input, PlayerSettings& settings,
                   PlayerConfig* config, SettingsTargets targets);
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    // What the window's callbacks reach: the keys open, leave and drive the menus, and the
    // Controls page waits for an input.
    MenuState& state() { return menus_; }
    BindingCapture& capture() { return capture_; }
    MenuLayer& layer() { return layer_; }

    // In the poll, after the window's events: the pad drives the menu that shows, feeds the
    // Controls page, or pauses and opens the menu by its bindings.
    void followPad(const GameFlow& flow);

    // Once a frame, before the game update: the pause menu goes with the pause, and the pad whose
    // A chose Play or Resume reads at rest until it is let go.
    void followFlow(const GameFlow& flow, bool gamePlayedBefore);

    // After the scene and the HUD are drawn: the menu the flow shows, if any, built and drawn
    // over them; the settings changed on it applied and, once an edit ends, saved; then what the
    // player chose followed.
    void draw(GameFlow& flow, bool gamePlayedBefore);

  private:
    void follow(MenuChoice choice, GameFlow& flow);
    // Puts settings_ into effect where they differ from before; every part is cheap to set.
    void applySettings(const PlayerSettings& before);

    GLFWwindow* window_;
    GlfwInput* input_;
    PlayerSettings* settings_;
    PlayerConfig* config_;
    SettingsTargets targets_;
    MenuChoices choices_;
    MenuLayer layer_;
    MenuState menus_;
    BindingCapture capture_; // the Controls page's binding in progress
    SettingsSaver saver_;
    MenuScreen builtScreen_ = MenuScreen::none; // what the last frame built
    MenuPage builtPage_ = MenuPage::main;
    GamepadState padBefore_; // the pad as the last poll saw it
};
