// The table of keys is the whole truth about the settings file: the README lists exactly its keys,
// the shipped file holds only its keys, every key is read into the settings and the menus' keys
// are written back, and each page's reset takes exactly that page's keys back to the defaults.
#include "settings/setting_keys.hpp"

#include "settings/ini_values.hpp"
#include "settings/player_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeyName = std::pair<std::string, std::string>; // section, key

std::set<KeyName> tableKeys() {
    std::set<KeyName> names;
    for (const SettingKey& key : settingKeys()) {
        names.insert({key.section, key.name});
    }
    return names;
}

// The keys of the README's example file, the ini block of its "## Settings" section.
std::set<KeyName> readmeKeys() {
    std::ifstream readme("README.md");
    std::string line;
    while (std::getline(readme, line) && line != "## Settings") {
    }
    while (std::getline(readme, line) && line != "```ini") {
    }
    std::set<KeyName> names;
    std::string section;
    while (std::getline(readme, line) && line != "```") {
        if (line.starts_with("[")) {
            section = line.substr(1, line.find(']') - 1);
        } else if (const std::size_t equals = line.find(" = "); equals != std::string::npos) {
            names.insert({section, line.substr(0, equals)});
        }
    }
    return names;
}

PlayerSettings load(const std::string& section, const std::string& key, const std::string& value) {
    IniValues values;
    values.set(section, key, value);
    return loadPlayerSettings(values, false);
}

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Values the key must take; at least one of them differs from its default.
std::vector<std::string> validValues(const SettingKey& key) {
    switch (key.type) {
    case SettingType::boolean:
        return {"true", "false"};
    case SettingType::integer:
        if (!key.numbers.empty()) {
            std::vector<std::string> numbers;
            for (const int number : key.numbers) {
                numbers.push_back(std::to_string(number));
            }
            return numbers;
        }
        if (key.low > -anyFloat) {
            return {numberText(key.low), numberText(key.high)};
        }
        return {"1024", "640"};
    case SettingType::real:
        if (key.low > -anyFloat) {
            return {numberText(key.low), numberText(key.high)};
        }
        return {"0.25", "2"};
    case SettingType::choice:
        return {key.words.begin(), key.words.end()};
    case SettingType::inputs:
        return {"F7", "KP_1, PAD_Y"};
    }
    return {};
}

// The values of every key but key, as section, key and value lines.
std::vector<std::string> othersThan(const SettingKey& key, const IniValues& values) {
    std::vector<std::string> lines;
    for (const IniEntry& entry : values.entries()) {
        if (entry.section != key.section || entry.key != key.name) {
            lines.push_back(entry.section + " " + entry.key + " = " + entry.value);
        }
    }
    return lines;
}

// The first valid value that changes the settings from the defaults.
std::string changingValue(const SettingKey& key) {
    for (const std::string& value : validValues(key)) {
        if (load(key.section, key.name, value) != PlayerSettings{}) {
            return value;
        }
    }
    return {};
}

TEST(SettingKeys, TheReadmeListsExactlyTheKeysOfTheTable) {
    const std::set<KeyName> readme = readmeKeys();
    ASSERT_FALSE(readme.empty()) << "no ini block under ## Settings in README.md";
    for (const KeyName& key : tableKeys()) {
        EXPECT_TRUE(readme.contains(key)) << "README.md lacks [" << key.first << "] " << key.second;
    }
    for (const KeyName& key : readme) {
        EXPECT_TRUE(tableKeys().contains(key))
            << "README.md names [" << key.first << "] " << key.second << ", which no key is";
    }
}

TEST(SettingKeys, TheShippedFileHoldsOnlyKeysOfTheTableAndNothingRefused) {
    const IniFile shipped = readIniFile("Resources/settings.ini");
    ASSERT_EQ(shipped.status, IniFileStatus::read);
    for (const IniEntry& entry : shipped.values.entries()) {
        EXPECT_NE(findSettingKey(entry.section, entry.key), nullptr)
            << "[" << entry.section << "] " << entry.key;
    }
    ::testing::internal::CaptureStdout();
    loadPlayerSettings(shipped.values);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// Every key is read; the menus' keys are written back as they were given, and read back the same,
// each into a value of its own; the file's own keys are left to the file.
TEST(SettingKeys, EveryKeyIsReadAndTheMenusKeysAreWrittenBack) {
    const IniValues defaults = settingsValues(PlayerSettings{});
    for (const SettingKey& key : settingKeys()) {
        SCOPED_TRACE(std::string(key.section) + " " + key.name);
        const std::string value = changingValue(key);
        ASSERT_FALSE(value.empty()) << "no value changes the settings: the reader ignores the key";
        const PlayerSettings loaded = load(key.section, key.name, value);
        const IniValues written = settingsValues(loaded);
        const std::string* writtenValue = written.find(key.section, key.name);
        if (key.page == SettingsPage::none) {
            EXPECT_EQ(writtenValue, nullptr);
            continue;
        }
        ASSERT_NE(writtenValue, nullptr);
        EXPECT_EQ(*writtenValue, value);
        EXPECT_EQ(loadPlayerSettings(written, false), loaded);
        EXPECT_EQ(othersThan(key, written), othersThan(key, defaults));
    }
    for (const IniEntry& entry : defaults.entries()) {
        const SettingKey* key = findSettingKey(entry.section, entry.key);
        ASSERT_NE(key, nullptr) << entry.key;
        EXPECT_NE(key->page, SettingsPage::none) << entry.key;
    }
}

TEST(SettingKeys, EachPageResetsItsOwnKeysAndNoOthers) {
    IniValues everyKey;
    for (const SettingKey& key : settingKeys()) {
        everyKey.set(key.section, key.name, changingValue(key));
    }
    const PlayerSettings changed = loadPlayerSettings(everyKey, false);
    const PlayerSettings defaults;
    for (const SettingsPage page : {SettingsPage::view, SettingsPage::sound, SettingsPage::display,
                                    SettingsPage::controls, SettingsPage::game}) {
        SCOPED_TRACE(static_cast<int>(page));
        PlayerSettings settings = changed;
        resetSettingsPage(page, settings, defaults);
        for (const SettingKey& key : settingKeys()) {
            if (key.page == page) {
                EXPECT_EQ(key.field.get(settings), key.field.get(defaults)) << key.name;
            } else if (key.page != SettingsPage::none) {
                EXPECT_EQ(key.field.get(settings), key.field.get(changed)) << key.name;
            }
        }
        // The file's own refresh rate is no page's.
        EXPECT_EQ(settings.display.refreshRate, changed.display.refreshRate);
    }
    PlayerSettings untouched = changed;
    resetSettingsPage(SettingsPage::none, untouched, defaults);
    EXPECT_EQ(untouched, changed);
}

} // namespace
