// The five process-wide settings read once from Resources/settings.ini at start-up.
// WIDTH and HEIGHT stay floats everywhere; full-screen mode overwrites them with the
// monitor's mode before anything draws.
#pragma once

#include <string>

class IniValues;

extern float WIDTH;
extern float HEIGHT;
extern float REFRESH_RATE;
extern bool FULLSCREEN;
extern float BRIGHTNESS;

inline constexpr const char* settingsPath = "Resources/settings.ini";

// Reads the [window] section of the file at path; a missing file, a malformed line or a value
// that does not parse, and a real value that is not finite (nan, inf, beyond a float) leave that
// value at its default (800 x 600, 60 Hz, windowed, 0.5).
void loadSettings(const std::string& path = settingsPath);
// The same from values already read: the shipped file with the player's laid over it.
void loadSettings(const IniValues& values);
