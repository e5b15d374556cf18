// Reading and writing the player settings key by key through the table of keys: no key is read or
// written but one of its entries.
#include "settings/player_settings.hpp"

#include "platform/diagnostics.hpp"
#include "settings/setting_keys.hpp"
#include "settings/setting_text.hpp"

#include <algorithm>

namespace {

// One line, even for a key given twice (the values are joined with a line break).
void reportRefused(const SettingKey& key, std::string value) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    diagnose("Settings: " + std::string(key.name) + " = \"" + value + "\" is not " +
             wantedText(key) + "; using " + fallbackText(key));
}

} // namespace

PlayerSettings loadPlayerSettings(const std::string& path) {
    return loadPlayerSettings(readIniFile(path).values);
}

PlayerSettings loadPlayerSettings(const IniValues& values, bool report) {
    PlayerSettings settings;
    for (const SettingKey& key : settingKeys()) {
        const std::string* text = values.find(key.section, key.name);
        if (text == nullptr) {
            continue;
        }
        if (const std::optional<SettingValue> value = readSettingValue(key, *text)) {
            key.field.set(settings, *value);
        } else if (report && key.reading == SettingReading::strict) {
            reportRefused(key, *text);
        }
    }
    return settings;
}

IniValues settingsValues(const PlayerSettings& settings) {
    IniValues values;
    for (const SettingKey& key : settingKeys()) {
        // The file's own keys are the player's alone; unset keys are left out, as their absence is
        // what the player did not choose.
        const SettingValue value = key.field.get(settings);
        if (key.page != SettingsPage::none && !std::holds_alternative<std::monostate>(value)) {
            values.set(key.section, key.name, settingValueText(key, value));
        }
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
