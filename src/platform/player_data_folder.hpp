// Where the player's records live, by the XDG base directory rules.
#pragma once

#include <filesystem>
#include <optional>

// $XDG_DATA_HOME/quarantor, else $HOME/.local/share/quarantor (a relative XDG_DATA_HOME counts
// as unset, as the XDG rules say). Nothing when neither gives a folder.
std::optional<std::filesystem::path> playerDataFolder(const char* xdgDataHome, const char* home);
