// The folder of recorded games in the player's data folder: where it is, the name of a new
// game's file, what it holds and removing what it no longer keeps. Nothing here ends the game:
// every failure is one diagnostic line.
#pragma once

#include "replay/replay_entry.hpp"
#include "settings/difficulty.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// $XDG_DATA_HOME/quarantor/replays, else $HOME/.local/share/quarantor/replays (a relative
// XDG_DATA_HOME counts as unset, as the XDG rules say). Nothing when neither gives a folder.
std::optional<std::filesystem::path> replayFolder(const char* xdgDataHome, const char* home);

// The same, from the process's environment.
std::optional<std::filesystem::path> replayFolder();

// A file in folder for a game started then (seconds since the epoch) at that difficulty, named
// by its start in UTC, "20261218-112233-normal.qrp"; while that name is taken, "-2", "-3" and
// so on before the extension.
std::filesystem::path newReplayPath(const std::filesystem::path& folder, std::int64_t startedAt,
                                    Difficulty difficulty);

// Every readable .qrp file in folder, in name order, from the start of each file only; the
// others are skipped with one line each. A folder that does not exist holds none, silently.
std::vector<ReplayEntry> listReplays(const std::filesystem::path& folder);

// Removes the files; each that cannot be removed is one line. How many were removed.
std::size_t removeReplays(const std::vector<std::filesystem::path>& files);

// Removes the games the folder no longer keeps (filesToRemove in replay_ranking.hpp). A file
// that cannot be read is left alone: it may be another build's.
std::size_t pruneReplays(const std::filesystem::path& folder);
