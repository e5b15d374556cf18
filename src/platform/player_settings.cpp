// The player settings are read strictly: unlike the window keys, whose values may carry trailing
// text, a value here must be exactly a number or a boolean word, so that a typo is reported
// instead of half-read.
#include "platform/player_settings.hpp"

#include <INIReader.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The reader's own boolean words, in any letter case.
std::optional<bool> parseBoolean(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true" || text == "yes" || text == "on" || text == "1") {
        return true;
    }
    if (text == "false" || text == "no" || text == "off" || text == "0") {
        return false;
    }
    return std::nullopt;
}

// One line, even for a key given twice (the reader joins the values with a line break).
void reportIgnored(const char* key, std::string value, const char* wanted, const char* fallback) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    std::cout << "Settings: " << key << " = \"" << value << "\" is not " << wanted << "; using "
              << fallback << std::endl;
}

// Each read gives nothing when the key is unset or its value is refused (reported with the
// fallback the caller uses instead).
class PlayerSettingsReader {
  public:
    explicit PlayerSettingsReader(const std::string& path) : reader_(path) {}

    std::optional<float> number(const char* section, const char* key, bool (*accepted)(double),
                                const char* wanted, const char* fallback) {
        if (!reader_.HasValue(section, key)) {
            return std::nullopt;
        }
        const std::string text = reader_.Get(section, key, "");
        const std::optional<double> value = parseNumber(text);
        if (!value || !accepted(*value)) {
            reportIgnored(key, text, wanted, fallback);
            return std::nullopt;
        }
        return static_cast<float>(*value);
    }

    std::optional<bool> boolean(const char* section, const char* key, const char* fallback) {
        if (!reader_.HasValue(section, key)) {
            return std::nullopt;
        }
        const std::string text = reader_.Get(section, key, "");
        const std::optional<bool> value = parseBoolean(text);
        if (!value) {
            reportIgnored(key, text, "true or false", fallback);
        }
        return value;
    }

  private:
    INIReader reader_;
};

} // namespace

PlayerSettings loadPlayerSettings(const std::string& path) {
    PlayerSettingsReader reader(path);
    const PlayerSettings defaults;
    PlayerSettings settings;
    settings.controls.sensitivity =
        reader
            .number(
                "controls", "SENSITIVITY",
                // Bounds that are floats themselves: whatever passes stays in range, and far
                // from zero, once it is rounded to the float the game keeps.
                [](double value) { return value >= minSensitivity && value <= maxSensitivity; },
                "a number from 0.01 to 100", "1")
            .value_or(defaults.controls.sensitivity);
    settings.controls.invertMouse =
        reader.boolean("controls", "INVERT_MOUSE", "false").value_or(defaults.controls.invertMouse);
    settings.volume =
        reader
            .number(
                "audio", "VOLUME", [](double value) { return value >= 0.0 && value <= 1.0; },
                "a number from 0 to 1", "1")
            .value_or(defaults.volume);
    settings.vsync = reader.boolean("window", "VSYNC", "the driver's default");
    return settings;
}
