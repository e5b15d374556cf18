// The player's own settings, each key optional: the mouse, hold or toggle for run and walk
// slowly, and the pad under [controls]; the difficulty and the screen effects under [gameplay]; the
// inputs of each action under [bindings]; master, effects and music volumes under [audio]; the
// window's mode, size, refresh rate, vsync, frame cap, text scale, brightness and field of view
// under [window]. The keys and how each is read are those of the table in setting_keys.hpp: a
// value that cannot be read or lies out of range keeps its default, and one line names the key;
// only WIDTH, HEIGHT, REFRESH_RATE and BRIGHTNESS take the number a value starts with, and they
// and FULLSCREEN keep their default without a word when a value gives nothing.
#pragma once

#include "input/binding_table.hpp"
#include "settings/difficulty.hpp"
#include "settings/ini_values.hpp"

#include <optional>
#include <string>

// How the pad's right stick turns the view.
struct PadSettings {
    float lookSpeed = 1.0f; // multiplies padTurnDegreesPerSecond; minPadLookSpeed to max
    bool invert = false;    // true: pushing the stick forward looks down
    float deadZone = 0.15f; // stick travel that counts as rest, 0 to maxDeadZone

    bool operator==(const PadSettings&) const = default;
};

// How the mouse turns the view, what each action is bound to, and how the pad feels.
struct ControlSettings {
    float sensitivity = 1.0f; // multiplies the turn; minSensitivity to maxSensitivity
    bool invertMouse = false; // true: moving the mouse forward looks down
    bool rawMouse = true;     // unaccelerated motion, where the system offers it
    bool toggleRun = false;   // false: run while held; true: a press switches it on or off
    bool toggleWalkSlowly = false;
    PadSettings pad;
    BindingTable bindings = defaultBindings();

    bool operator==(const ControlSettings&) const = default;
};

inline constexpr float minPadLookSpeed = 0.1f;
inline constexpr float maxPadLookSpeed = 5.0f;
inline constexpr float maxDeadZone = 0.9f;

// The field of view is the horizontal angle a 16:9 window shows; other shapes keep its vertical
// angle, so a wider window sees more at the sides and a narrower one less. This default is 70
// degrees vertical.
inline constexpr float defaultFieldOfView = 102.44786f;
inline constexpr float minFieldOfView = 60.0f;
inline constexpr float maxFieldOfView = 130.0f;

struct ViewSettings {
    float fieldOfView = defaultFieldOfView; // degrees, horizontal at 16:9
    float brightness = 0.5f;                // ambient light of the scene

    bool operator==(const ViewSettings&) const = default;
};

enum class WindowMode { windowed, fullscreen, borderless };

// Frame caps the player can choose from; 0 leaves the frame rate free.
inline constexpr int frameCaps[] = {0, 30, 60, 120, 144, 240};
inline constexpr int minRenderScale = 50; // below half the window's size, text in the scene blurs
inline constexpr int maxRenderScale = 100;

struct DisplaySettings {
    WindowMode mode = WindowMode::windowed;
    int width = 800; // the window's size in windowed mode; the monitor's mode in full screen
    int height = 600;
    float refreshRate = 60.0f;      // asked of the monitor in full screen, from the next start
    int frameCap = 0;               // one of frameCaps
    std::optional<float> textScale; // unset: the monitor's content scale
    // The scene's resolution, a percentage of the window's size; the HUD and menus always draw
    // at the window's own. With dynamic resolution on, the game moves it between the lowest
    // scale and this one as frames run long or short.
    int renderScale = maxRenderScale;
    bool dynamicResolution = false;

    bool operator==(const DisplaySettings&) const = default;
};

// How hard the next game is, and what it shows of the hits: the screen's red glow and pulse
// when the player is hurt, and the marks round the cross-hair when a syringe hits.
struct GameplaySettings {
    Difficulty difficulty = Difficulty::normal;
    bool screenEffects = true;
    bool hitMarker = true;

    bool operator==(const GameplaySettings&) const = default;
};

struct PlayerSettings {
    ControlSettings controls;
    GameplaySettings gameplay;
    float volume = 1.0f;        // master gain over every sound, music included; 0 to 1
    float effectsVolume = 1.0f; // gain of every sound but the music, under the master
    float musicVolume = 1.0f;   // gain of the music, under the master
    std::optional<bool> vsync;  // unset: the driver's default swap interval
    ViewSettings view;
    DisplaySettings display;

    bool operator==(const PlayerSettings&) const = default;
};

// Below the minimum the mouse would barely turn the view, as if it were broken.
inline constexpr float minSensitivity = 0.01f;
inline constexpr float maxSensitivity = 100.0f;
inline constexpr float minTextScale = 0.5f;
inline constexpr float maxTextScale = 3.0f;

// Reads the player settings from the file at path; a missing file gives the defaults silently.
PlayerSettings loadPlayerSettings(const std::string& path);
// The same from values already read (the shipped file with the player's laid over it); with
// report false, refused values are left out without a word.
PlayerSettings loadPlayerSettings(const IniValues& values, bool report = true);

// Every key the menus can change, as the file would hold it.
IniValues settingsValues(const PlayerSettings& settings);
// The keys whose values differ between settings and defaults, as settings has them.
IniValues changedValues(const PlayerSettings& settings, const PlayerSettings& defaults);
