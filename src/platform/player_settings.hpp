// The player's own settings in Resources/settings.ini, each key optional: mouse sensitivity and
// inversion under [controls], the master volume under [audio], vsync under [window]. A value that
// cannot be read or lies out of range keeps its default, and one line names the key.
#pragma once

#include "platform/settings.hpp"

#include <optional>
#include <string>

// How the mouse turns the view.
struct ControlSettings {
    float sensitivity = 1.0f; // multiplies the turn; minSensitivity to maxSensitivity
    bool invertMouse = false; // true: moving the mouse forward looks down
};

struct PlayerSettings {
    ControlSettings controls;
    float volume = 1.0f;       // master gain over every sound, music included; 0 to 1
    std::optional<bool> vsync; // unset: the driver's default swap interval
};

// Below the minimum the mouse would barely turn the view, as if it were broken.
inline constexpr float minSensitivity = 0.01f;
inline constexpr float maxSensitivity = 100.0f;

// Reads the player settings from the file at path; a missing file gives the defaults silently.
PlayerSettings loadPlayerSettings(const std::string& path = settingsPath);
