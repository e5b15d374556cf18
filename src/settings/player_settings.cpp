// The player settings are read strictly: unlike the window's size, whose values may carry
// trailing text, a value here must be exactly a number, a boolean word or a mode's name, so that a
// typo is reported instead of half-read.
#include "settings/player_settings.hpp"

#include <INIReader.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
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

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The reader's own boolean words, in any letter case.
std::optional<bool> parseBoolean(const std::string& text) {
    const std::string word = lowered(text);
    if (word == "true" || word == "yes" || word == "on" || word == "1") {
        return true;
    }
    if (word == "false" || word == "no" || word == "off" || word == "0") {
        return false;
    }
    return std::nullopt;
}

constexpr const char* modeNames[] = {"windowed", "fullscreen", "borderless"};

std::optional<WindowMode> parseMode(const std::string& text) {
    const std::string word = lowered(text);
    for (int i = 0; i < 3; ++i) {
        if (word == modeNames[i]) {
            return static_cast<WindowMode>(i);
        }
    }
    return std::nullopt;
}

// One line, even for a key given twice (the reader joins the values with a line break).
void reportIgnored(const char* key, std::string value, const char* wanted, const char* fallback) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    std::cout << "Settings: " << key << " = \"" << value << "\" is not " << wanted << "; using "
              << fallback << std::endl;
}

// The shortest text that reads back as the same float, so that a value saved and read again is
// the value the player chose.
std::string numberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return {std::begin(buffer), result.ptr};
}

const char* booleanText(bool value) {
    return value ? "true" : "false";
}

// The [bindings] key of each action, in the order of Action.
constexpr std::array<const char*, actionCount> actionKeys{
    "FORWARD", "BACK",  "LEFT",  "RIGHT",    "RUN",   "WALK_SLOWLY",
    "JUMP",    "SHOOT", "THROW", "FLY_MODE", "PAUSE", "MENU"};

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One or two input words, separated by a comma.
std::optional<ActionBindings> parseBindings(const std::string& text) {
    ActionBindings bindings{};
    std::size_t start = 0;
    for (std::size_t slot = 0; slot <= bindingsPerAction; ++slot) {
        const std::size_t comma = text.find(',', start);
        if (slot == bindingsPerAction) {
            return std::nullopt; // a third word
        }
        const std::optional<InputBinding> input =
            parseBindingWord(trimmed(text.substr(start, comma - start)));
        if (!input) {
            return std::nullopt;
        }
        bindings.at(slot) = *input;
        if (comma == std::string::npos) {
            return bindings;
        }
        start = comma + 1;
    }
    return std::nullopt;
}

std::string bindingsText(const ActionBindings& bindings) {
    if (bindings[1].kind == InputKind::none) {
        return bindingWord(bindings[0]);
    }
    return bindingWord(bindings[0]) + ", " + bindingWord(bindings[1]);
}

std::optional<bool> parseToggle(const std::string& text) {
    const std::string word = lowered(text);
    if (word == "hold" || word == "toggle") {
        return word == "toggle";
    }
    return std::nullopt;
}

const char* toggleText(bool toggles) {
    return toggles ? "toggle" : "hold";
}

// Each read gives nothing when the key is unset or its value is refused (reported with the
// fallback the caller uses instead).
class PlayerSettingsReader {
  public:
    explicit PlayerSettingsReader(const std::string& path) : reader_(path) {}
    PlayerSettingsReader(const IniValues& values, bool report)
        : text_(values.text()), reader_(text_.c_str(), text_.size()), report_(report) {}

    std::optional<std::string> text(const char* section, const char* key) const {
        if (!reader_.HasValue(section, key)) {
            return std::nullopt;
        }
        return reader_.Get(section, key, "");
    }

    std::optional<float> number(const char* section, const char* key, double low, double high,
                                const char* wanted, const char* fallback) const {
        const std::optional<std::string> text = this->text(section, key);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<double> value = parseNumber(*text);
        if (!value || *value < low || *value > high) {
            refuse(key, *text, wanted, fallback);
            return std::nullopt;
        }
        return static_cast<float>(*value);
    }

    std::optional<bool> boolean(const char* section, const char* key, const char* fallback) const {
        const std::optional<std::string> text = this->text(section, key);
        if (!text) {
            return std::nullopt;
        }
        const std::optional<bool> value = parseBoolean(*text);
        if (!value) {
            refuse(key, *text, "true or false", fallback);
        }
        return value;
    }

    // The window keys the game has always read leniently: a number with anything after it.
    float lenientNumber(const char* key, float fallback) const {
        const double value = reader_.GetReal("window", key, fallback);
        return std::isfinite(value) && std::abs(value) <= FLT_MAX ? static_cast<float>(value)
                                                                  : fallback;
    }

    WindowMode mode() const {
        if (const std::optional<std::string> text = this->text("window", "MODE")) {
            if (const std::optional<WindowMode> mode = parseMode(*text)) {
                return *mode;
            }
            refuse("MODE", *text, "windowed, fullscreen or borderless", "FULLSCREEN");
        }
        return reader_.GetBoolean("window", "FULLSCREEN", false) ? WindowMode::fullscreen
                                                                 : WindowMode::windowed;
    }

    bool toggle(const char* key) const {
        const std::optional<std::string> text = this->text("controls", key);
        if (!text) {
            return false;
        }
        const std::optional<bool> toggles = parseToggle(*text);
        if (!toggles) {
            refuse(key, *text, "hold or toggle", "hold");
        }
        return toggles.value_or(false);
    }

    // Each action's inputs laid over the defaults in the order of the actions, so an input
    // given to two actions stays with the later one.
    BindingTable bindings() const {
        BindingTable table = defaultBindings();
        for (const Action action : allActions) {
            const char* key = actionKeys.at(actionIndex(action));
            const std::optional<std::string> text = this->text("bindings", key);
            if (!text) {
                continue;
            }
            const std::optional<ActionBindings> inputs = parseBindings(*text);
            if (!inputs) {
                refuse(key, *text, "one or two inputs such as W or W, PAD_A", "the default");
                continue;
            }
            for (std::size_t slot = 0; slot < bindingsPerAction; ++slot) {
                bindInput(table, action, slot, inputs->at(slot));
            }
        }
        return table;
    }

    Difficulty difficulty() const {
        const std::optional<std::string> text = this->text("gameplay", "DIFFICULTY");
        if (!text) {
            return Difficulty::normal;
        }
        if (const std::optional<Difficulty> difficulty = difficultyFromWord(lowered(*text))) {
            return *difficulty;
        }
        refuse("DIFFICULTY", *text, "easy, normal or hard", "normal");
        return Difficulty::normal;
    }

    int frameCap() const {
        const std::optional<std::string> text = this->text("window", "FRAME_CAP");
        if (!text) {
            return 0;
        }
        const std::optional<double> value = parseNumber(*text);
        if (value &&
            std::find(std::begin(frameCaps), std::end(frameCaps), *value) != std::end(frameCaps)) {
            return static_cast<int>(*value);
        }
        refuse("FRAME_CAP", *text, "0, 30, 60, 120, 144 or 240", "0");
        return 0;
    }

  private:
    void refuse(const char* key, const std::string& value, const char* wanted,
                const char* fallback) const {
        if (report_) {
            reportIgnored(key, value, wanted, fallback);
        }
    }

    std::string text_; // the reader keeps no copy of the text it parsed
    INIReader reader_;
    bool report_ = true;
};

// Bounds that are floats themselves: whatever passes stays in range, and far from zero, once it
// is rounded to the float the game keeps.
constexpr double lowestSensitivity = minSensitivity;
constexpr double highestSensitivity = maxSensitivity;

void readControls(const PlayerSettingsReader& reader, ControlSettings& controls) {
    const ControlSettings defaults;
    controls.rawMouse = reader.boolean("controls", "RAW_MOUSE", "true").value_or(defaults.rawMouse);
    controls.toggleRun = reader.toggle("RUN");
    controls.toggleWalkSlowly = reader.toggle("WALK_SLOWLY");
    controls.pad.lookSpeed = reader
                                 .number("controls", "PAD_LOOK_SPEED", minPadLookSpeed,
                                         maxPadLookSpeed, "a number from 0.1 to 5", "1")
                                 .value_or(defaults.pad.lookSpeed);
    controls.pad.invert =
        reader.boolean("controls", "PAD_INVERT", "false").value_or(defaults.pad.invert);
    controls.pad.deadZone =
        reader
            .number("controls", "PAD_DEAD_ZONE", 0.0, maxDeadZone, "a number from 0 to 0.9", "0.15")
            .value_or(defaults.pad.deadZone);
    controls.bindings = reader.bindings();
}

void readGameplay(const PlayerSettingsReader& reader, GameplaySettings& gameplay) {
    const GameplaySettings defaults;
    gameplay.difficulty = reader.difficulty();
    gameplay.screenEffects =
        reader.boolean("gameplay", "SCREEN_EFFECTS", "true").value_or(defaults.screenEffects);
    gameplay.hitMarker =
        reader.boolean("gameplay", "HIT_MARKER", "true").value_or(defaults.hitMarker);
}

PlayerSettings readSettings(const PlayerSettingsReader& reader) {
    const PlayerSettings defaults;
    PlayerSettings settings;
    readGameplay(reader, settings.gameplay);
    settings.controls.sensitivity =
        reader
            .number("controls", "SENSITIVITY", lowestSensitivity, highestSensitivity,
                    "a number from 0.01 to 100", "1")
            .value_or(defaults.controls.sensitivity);
    settings.controls.invertMouse =
        reader.boolean("controls", "INVERT_MOUSE", "false").value_or(defaults.controls.invertMouse);
    readControls(reader, settings.controls);
    settings.volume = reader.number("audio", "VOLUME", 0.0, 1.0, "a number from 0 to 1", "1")
                          .value_or(defaults.volume);
    settings.effectsVolume =
        reader.number("audio", "EFFECTS_VOLUME", 0.0, 1.0, "a number from 0 to 1", "1")
            .value_or(defaults.effectsVolume);
    settings.musicVolume =
        reader.number("audio", "MUSIC_VOLUME", 0.0, 1.0, "a number from 0 to 1", "1")
            .value_or(defaults.musicVolume);
    settings.vsync = reader.boolean("window", "VSYNC", "the driver's default");
    settings.view.fieldOfView =
        reader
            .number("window", "FIELD_OF_VIEW", minFieldOfView, maxFieldOfView,
                    "a number of degrees from 60 to 130", "102.44786")
            .value_or(defaults.view.fieldOfView);
    settings.view.brightness = reader.lenientNumber("BRIGHTNESS", defaults.view.brightness);
    settings.display.mode = reader.mode();
    settings.display.width = static_cast<int>(reader.lenientNumber("WIDTH", 800.0f));
    settings.display.height = static_cast<int>(reader.lenientNumber("HEIGHT", 600.0f));
    settings.display.frameCap = reader.frameCap();
    settings.display.textScale = reader.number("window", "TEXT_SCALE", minTextScale, maxTextScale,
                                               "a number from 0.5 to 3", "the monitor's scale");
    return settings;
}

} // namespace

PlayerSettings loadPlayerSettings(const std::string& path) {
    return readSettings(PlayerSettingsReader(path));
}

PlayerSettings loadPlayerSettings(const IniValues& values, bool report) {
    return readSettings(PlayerSettingsReader(values, report));
}

IniValues settingsValues(const PlayerSettings& settings) {
    IniValues values;
    values.set("controls", "SENSITIVITY", numberText(settings.controls.sensitivity));
    values.set("controls", "INVERT_MOUSE", booleanText(settings.controls.invertMouse));
    values.set("controls", "RAW_MOUSE", booleanText(settings.controls.rawMouse));
    values.set("controls", "RUN", toggleText(settings.controls.toggleRun));
    values.set("controls", "WALK_SLOWLY", toggleText(settings.controls.toggleWalkSlowly));
    values.set("controls", "PAD_LOOK_SPEED", numberText(settings.controls.pad.lookSpeed));
    values.set("controls", "PAD_INVERT", booleanText(settings.controls.pad.invert));
    values.set("controls", "PAD_DEAD_ZONE", numberText(settings.controls.pad.deadZone));
    for (const Action action : allActions) {
        values.set("bindings", actionKeys.at(actionIndex(action)),
                   bindingsText(settings.controls.bindings.of(action)));
    }
    values.set("gameplay", "DIFFICULTY", difficultyWord(settings.gameplay.difficulty));
    values.set("gameplay", "SCREEN_EFFECTS", booleanText(settings.gameplay.screenEffects));
    values.set("gameplay", "HIT_MARKER", booleanText(settings.gameplay.hitMarker));
    values.set("audio", "VOLUME", numberText(settings.volume));
    values.set("audio", "EFFECTS_VOLUME", numberText(settings.effectsVolume));
    values.set("audio", "MUSIC_VOLUME", numberText(settings.musicVolume));
    values.set("window", "FIELD_OF_VIEW", numberText(settings.view.fieldOfView));
    values.set("window", "BRIGHTNESS", numberText(settings.view.brightness));
    values.set("window", "MODE", modeNames[static_cast<int>(settings.display.mode)]);
    values.set("window", "WIDTH", std::to_string(settings.display.width));
    values.set("window", "HEIGHT", std::to_string(settings.display.height));
    values.set("window", "FRAME_CAP", std::to_string(settings.display.frameCap));
    // Unset keys are left out: their absence is what the player did not choose.
    if (settings.vsync) {
        values.set("window", "VSYNC", booleanText(*settings.vsync));
    }
    if (settings.display.textScale) {
        values.set("window", "TEXT_SCALE", numberText(*settings.display.textScale));
    }
    return values;
}

IniValues changedValues(const PlayerSettings& settings, const PlayerSettings& defaults) {
    const IniValues chosen = settingsValues(settings);
    const IniValues standard = settingsValues(defaults);
    IniValues changed;
    for (const IniEntry& entry : chosen.entries()) {
        const std::string* value = standard.find(entry.section, entry.key);
        if (value == nullptr || *value != entry.value) {
            changed.set(entry.section, entry.key, entry.value);
        }
    }
    return changed;
}
