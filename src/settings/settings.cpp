// Settings file reader: inih's INIReader with its own parsing rules (number prefixes,
// true/yes/on/1 booleans, keys matched without regard to case).
#include "settings/settings.hpp"

#include "settings/ini_values.hpp"

#include <INIReader.h>

#include <cfloat>
#include <cmath>

float WIDTH = 800.0f;
float HEIGHT = 600.0f;
float REFRESH_RATE = 60.0f;
bool FULLSCREEN = false;
float BRIGHTNESS = 0.5f;

namespace {

// "nan" and "inf" parse as numbers, but no size, rate or brightness can be one: such a value
// counts as unreadable, and so does one too large for a float.
float readReal(const INIReader& reader, const char* key, float defaultValue) {
    const double value = reader.GetReal("window", key, defaultValue);
    const bool fitsAFloat = std::isfinite(value) && std::abs(value) <= FLT_MAX;
    return fitsAFloat ? static_cast<float>(value) : defaultValue;
}

void readWindowKeys(const INIReader& reader) {
    WIDTH = readReal(reader, "WIDTH", 800.0f);
    HEIGHT = readReal(reader, "HEIGHT", 600.0f);
    REFRESH_RATE = readReal(reader, "REFRESH_RATE", 60.0f);
    FULLSCREEN = reader.GetBoolean("window", "FULLSCREEN", false);
    BRIGHTNESS = readReal(reader, "BRIGHTNESS", 0.5f);
}

} // namespace

void loadSettings(const std::string& path) {
    // The parse error is deliberately not inspected: a missing or broken file means defaults.
    readWindowKeys(INIReader(path));
}

void loadSettings(const IniValues& values) {
    const std::string text = values.text();
    readWindowKeys(INIReader(text.c_str(), text.size()));
}
