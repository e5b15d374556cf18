// The player's settings file, $XDG_CONFIG_HOME/quarantor/settings.ini, laid over the shipped
// Resources/settings.ini, which holds the defaults and is never written. The player's file is
// the player's as much as the game's: a save reads it again (it may have been edited meanwhile)
// and changes no more of it than the settings ask. A key of the menus that is in the file keeps
// its line, whose value is rewritten only when the game's differs from what the file gives (a
// change back to the default too), and goes when the settings leave it unset; one that is not in
// the file is added after the last key of its section, or in a new section at the end, when it
// differs from the default (or from what the file would give, as an old FULLSCREEN does). A key
// given several times, or continued on indented lines, is rewritten as a whole. Comments, blank
// lines, line endings and keys the menus do not show stay as they were, byte for byte. A file with
// nothing in it yet gets a comment line and the keys that differ from the defaults. Nothing about
// it is ever fatal: an unreadable or damaged file gives one line and the shipped settings, and is
// kept as settings.ini.bad once a new one is written; a file that cannot be written gives one line
// while the game goes on.
#pragma once

#include "settings/ini_values.hpp"
#include "settings/player_settings.hpp"

#include <filesystem>
#include <optional>

inline constexpr const char* shippedSettingsPath = "Resources/settings.ini";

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

    // Brings the file in line with settings, as the rules above say; false when that failed (one
    // line the first time).
    bool save(const PlayerSettings& settings);

  private:
    IniValues shipped_;
    IniValues values_;
    PlayerSettings defaults_;
    std::optional<std::filesystem::path> playerFile_;
    bool reportedFailure_ = false; // one line is enough for a folder that stays unwritable
};
