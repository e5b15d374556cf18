// Every key of the settings file, each declared once: its section and name, the values it takes
// and how they are read, the part of PlayerSettings it sets, when a change shows, and the menu page
// that shows it. A key's default, what a missing key means, is the value a default PlayerSettings
// holds there. The reader, the writer and each page's "Reset to defaults" know the keys only
// through this table.
#pragma once

#include "input/binding_table.hpp"
#include "settings/player_settings.hpp"

#include <limits>
#include <span>
#include <string_view>
#include <variant>

enum class SettingType {
    boolean, // true, yes, on or 1; false, no, off or 0; in any case
    integer, // a whole number, kept as the number truncated; one of the listed numbers, if any
    real,    // a number from low to high
    choice,  // one of the listed words, in any case
    inputs,  // one or two inputs such as W or W, PAD_A: an action's line of [bindings]
};

// How much of a value counts.
enum class SettingReading {
    // Exactly a value of the type: anything else is refused, keeps the default, and one line
    // names the key.
    strict,
    // A number is what the value starts with (1024px is 1024), a boolean the same words as
    // strict; a value that still gives nothing keeps the default without a word.
    loose,
};

// When a change made while the game runs shows.
enum class SettingApplies { live, nextGame, nextStart };

// The menu page that shows a key; none: only the file sets it, and the game never writes it.
enum class SettingsPage { none, view, sound, display, controls, game };

// A key's value as the game keeps it: nothing for an optional key left unset; a whole number,
// which is also a boolean (0 or 1) and a choice (the index of its word); a real number; or an
// action's inputs.
using SettingValue = std::variant<std::monostate, int, float, ActionBindings>;

// Where a key's value lives in PlayerSettings.
struct SettingField {
    SettingValue (*get)(const PlayerSettings& settings);
    void (*set)(PlayerSettings& settings, const SettingValue& value);
};

inline constexpr double anyFloat = std::numeric_limits<float>::max();

struct SettingKey {
    const char* section;
    const char* name;
    SettingType type;
    SettingField field;
    SettingsPage page = SettingsPage::none;
    SettingApplies applies = SettingApplies::live;
    SettingReading reading = SettingReading::strict;
    double low = -anyFloat; // integer and real: the range, both ends included
    double high = anyFloat;
    std::span<const char* const> words{}; // choice: the words, in the order of the values
    std::span<const int> numbers{};       // integer: the only numbers it may be, when listed
    const char* unit = nullptr;           // named in a refusal: "a number of degrees from ..."
    const char* fallback = nullptr; // what a refused value gives, when no default value is written
};

// Every key, in the order the reader takes them and the writer writes them: a key read later
// wins where two set one value (MODE over FULLSCREEN, an input bound to two actions).
std::span<const SettingKey> settingKeys();

// The key of that section and name, in any case; null when the game has no such key.
const SettingKey* findSettingKey(std::string_view section, std::string_view name);

// Sets every key of the page back to its value in defaults; the file's own keys (page none) are
// no page's to reset.
void resetSettingsPage(SettingsPage page, PlayerSettings& settings, const PlayerSettings& defaults);
