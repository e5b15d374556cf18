// The player's settings file, $XDG_CONFIG_HOME/quarantor/settings.ini: only the keys the player
// changed, laid over the shipped Resources/settings.ini, which holds the defaults and is never
// written. Nothing about it is ever fatal: an unreadable or damaged file gives one line and the
// shipped settings, a damaged one is kept as settings.ini.bad once a new one is written, and a
// file that cannot be written gives one line while the game goes on.
#pragma once

#include "platform/ini_values.hpp"
#include "platform/player_settings.hpp"

#include <filesystem>
#include <optional>

// $XDG_CONFIG_HOME/quarantor/settings.ini, else $HOME/.config/quarantor/settings.ini (a relative
// XDG_CONFIG_HOME counts as unset, as the XDG rules say). Nothing when neither gives a folder.
std::optional<std::filesystem::path> playerConfigPath(const char* xdgConfigHome, const char* home);
// The same, from the process's environment.
std::optional<std::filesystem::path> playerConfigPath();

class PlayerConfig {
  public:
    // Reads both files; without a player file (none, or no folder for one) the shipped settings
    // stand alone and nothing is ever saved.
    PlayerConfig(const std::filesystem::path& shippedFile,
                 std::optional<std::filesystem::path> playerFile);

    // The shipped values with the player's laid over them.
    const IniValues& values() const { return values_; }
    // What the shipped file alone gives: what "Reset to defaults" goes back to.
    const PlayerSettings& defaults() const { return defaults_; }
    const std::optional<std::filesystem::path>& playerFile() const { return playerFile_; }

    // Writes the keys of settings that differ from the defaults; false when that failed (one
    // line the first time).
    bool save(const PlayerSettings& settings);

  private:
    IniValues values_;
    PlayerSettings defaults_;
    std::optional<std::filesystem::path> playerFile_;
    bool keepDamaged_ = false;     // the player's file is damaged and still there
    bool reportedFailure_ = false; // one line is enough for a folder that stays unwritable
};
