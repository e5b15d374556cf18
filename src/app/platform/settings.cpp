// Settings file reader: inih's INIReader with its own parsing rules (number prefixes,
// true/yes/on/1 booleans, keys matched without regard to case).
#include "app/platform/settings.hpp"

#include <INIReader.h>

float WIDTH = 800.0f;
float HEIGHT = 600.0f;
float REFRESH_RATE = 60.0f;
bool FULLSCREEN = false;
float BRIGHTNESS = 0.5f;

void loadSettings(const std::string& path) {
    // The parse error is deliberately not inspected: a missing or broken file means defaults.
    const INIReader reader(path);
    WIDTH = static_cast<float>(reader.GetReal("window", "WIDTH", 800.0));
    HEIGHT = static_cast<float>(reader.GetReal("window", "HEIGHT", 600.0));
    REFRESH_RATE = static_cast<float>(reader.GetReal("window", "REFRESH_RATE", 60.0));
    FULLSCREEN = reader.GetBoolean("window", "FULLSCREEN", false);
    BRIGHTNESS = static_cast<float>(reader.GetReal("window", "BRIGHTNESS", 0.5));
}
