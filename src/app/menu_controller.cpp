// The menus' part of each frame, in the order the frame calls it: the pad in the poll, the flow
// before the game update, the menus after the scene and the HUD.
#include "app/menu_controller.hpp"

#include "app/controls_help.hpp"
#include "app/display_mode.hpp"
#include "app/glfw_input.hpp"
#include "app/key_callback.hpp"
#include "app/pad_menu.hpp"
#include "app/pad_setup.hpp"
#include "audio/sound_engine.hpp"
#include "gameplay/game_update.hpp"
#include "render/renderer.hpp"
#include "settings/player_config.hpp"

#include <GLFW/glfw3.h>

#include <utility>

// Member order matters here: choices_ is declared before layer_, so contentScale is ready when the
// text scale falls back to it. The saver starts from the settings given, which therefore count as
// already saved.
MenuController::MenuController(GLFWwindow* window, GlfwInput& input, PlayerSettings& settings,
                               PlayerConfig* config, SettingsTargets targets)
    : window_(window), input_(&input), settings_(&settings), config_(config),
      targets_(targets), choices_{monitorSizes(), contentScale(window),
                                  glfwRawMouseMotionSupported() == GLFW_TRUE},
      layer_(window, "Resources/fonts/brassline.regular.otf",
             settings.display.textScale.value_or(choices_.contentScale)),
      saver_(settings, config) {}

// Three uses of the pad, tried in order with a return after each, so that one press serves only
// one: a binding being captured, the menu the last draw() built, then the menu and pause bindings
// in play.
void MenuController::followPad(const GameFlow& flow) {
    const GamepadState pad = input_->gamepad();
    // Stored before any branch returns, so a press counts as new in one poll only, even when the
    // next poll takes another branch.
    const GamepadState before = std::exchange(padBefore_, pad);
    if (capturing(capture_)) {
        // A button held since the last poll is down in both states and is not caught; the player
        // has to press something anew.
        if (const std::optional<InputBinding> begun = padInputBegun(before, pad)) {
            capture_.caught = *begun;
            input_->holdPadUntilRest(); // its release must not choose on the page
        }
        return;
    }
    if (builtScreen_ != MenuScreen::none) {
        const bool canGoBack = !escapeWouldQuit(menus_, flow);
        for (const auto& [key, pressed] : padMenuKeys(before, pad, canGoBack)) {
            layer_.keyEvent(key, pressed);
        }
        return;
    }
    // If inputs of both actions begin in one poll, menu wins, as the first one found ends the
    // search.
    for (const Action action : {Action::menu, Action::pause}) {
        for (const InputBinding& input : settings_->controls.bindings.of(action)) {
            if (padInputDown(pad, input) && !padInputDown(before, input)) {
                onMenuOrPause(window_, action);
                // Its release would reach the menu it opened, as Escape, and close it again.
                input_->holdPadUntilRest();
                return;
            }
        }
    }
}

void MenuController::followFlow(const GameFlow& flow, bool gamePlayedBefore) {
    ::followFlow(menus_, flow);
    // The A that chose Play or Resume is still down: it must not jump as the game goes on.
    if (builtScreen_ != MenuScreen::none &&
        menuScreen(menus_, flow, gamePlayedBefore) == MenuScreen::none) {
        input_->holdPadUntilRest();
    }
}

void MenuController::draw(GameFlow& flow, bool gamePlayedBefore) {
    const MenuScreen screen = menuScreen(menus_, flow, gamePlayedBefore);
    MenuOutcome outcome;
    if (screen == MenuScreen::none) {
        layer_.skipFrame();
        builtScreen_ = MenuScreen::none;
    } else {
        const PlayerSettings before = *settings_;
        MenuScreen shown = screen;
        const bool opening = screen != builtScreen_ || menus_.page != builtPage_;
        if (layer_.beginFrame(opening)) {
            if (escapeQuits(menus_, flow)) {
                glfwSetWindowShouldClose(window_, GLFW_TRUE);
            }
            ::followFlow(menus_, flow);
            // Asked again because ::followFlow may have changed menus_ since the first answer; it
            // can be none by now.
            shown = menuScreen(menus_, flow, gamePlayedBefore);
        }
        builtScreen_ = shown;
        // Recorded before showMenus and follow() can turn the page, so that a new page counts as
        // opening in the next frame.
        builtPage_ = menus_.page;
        const Viewport& viewport = targets_.renderer->viewport;
        outcome = showMenus(shown, menus_, capture_, *settings_,
                            config_ != nullptr ? config_->defaults() : before, choices_,
                            viewport.width, viewport.height);
        layer_.render();
        // Comes after render(), so a new text scale or window size leaves the frame just built
        // alone.
        if (outcome.settingsChanged) {
            applySettings(before);
        }
    }
    // Called on frames without a menu too, so that a page left as the menu closes is still
    // noticed.
    saver_.follow(*settings_, menus_.page, outcome.settingsDone);
    follow(outcome.choice, flow);
}

// Only sets flags for others to act on: clearing paused, for one, lets followPauseWithCursor
// capture the cursor again.
void MenuController::follow(MenuChoice choice, GameFlow& flow) {
    switch (choice) {
    case MenuChoice::none:
        break;
    case MenuChoice::play:
    case MenuChoice::restart:
        flow.restartRequested = true;
        menus_.page = MenuPage::main;
        break;
    case MenuChoice::resume:
        flow.paused = false;
        break;
    case MenuChoice::quit:
        glfwSetWindowShouldClose(window_, GLFW_TRUE);
        break;
    }
}

void MenuController::applySettings(const PlayerSettings& before) {
    const PlayerSettings& settings = *settings_;
    targets_.context->controls = settings.controls;
    targets_.context->difficulty = settings.gameplay.difficulty;
    targets_.renderer->gameplay = settings.gameplay;
    showBindings(*targets_.renderer->textRenderer, settings.controls.bindings);
    // Compared first, so that changing a volume, say, does not set the window's input mode again.
    if (settings.controls.rawMouse != before.controls.rawMouse) {
        applyRawMouse(window_, settings.controls.rawMouse);
    }
    targets_.renderer->view = settings.view;
    targets_.sound->setMasterVolume(settings.volume);
    targets_.sound->setChannelVolume(SoundChannel::effects, settings.effectsVolume);
    targets_.sound->setChannelVolume(SoundChannel::music, settings.musicVolume);
    applyDisplay(window_, settings.display, before.display, settings.vsync, before.vsync);
    // The same fallback as in the constructor: with no text scale chosen and a content scale of
    // 1.5 the text gets 1.5, while a chosen 1.25 stays 1.25.
    layer_.setTextScale(settings.display.textScale.value_or(choices_.contentScale));
}
