// A key's value as text: what the file may give for it, what the game writes for it, and how a
// refusal names what the key takes.
#pragma once

#include "settings/setting_keys.hpp"

#include <optional>
#include <string>

// The value text gives the key, or nothing when the key's reading refuses it.
std::optional<SettingValue> readSettingValue(const SettingKey& key, const std::string& text);

// The value as the file holds it: the shortest text that reads back as the same value. An unset
// value has no text.
std::string settingValueText(const SettingKey& key, const SettingValue& value);

// What the key takes, as a refusal names it: "a number from 0 to 1", "hold or toggle".
std::string wantedText(const SettingKey& key);

// What a refused value of the key gives instead: its default, or what leaving it unset means.
std::string fallbackText(const SettingKey& key);
