// The best result kept between runs: one small text file, "wave kills" on one line, in the
// player's data folder. Reading or writing it never ends the game; every failure prints one line.
#pragma once

#include "components/best_result.hpp"
#include "settings/difficulty.hpp"

#include <filesystem>
#include <optional>

// True when a is the better result: a later wave, or the same wave with more kills.
bool beats(const GameResult& a, const GameResult& b);

// $XDG_DATA_HOME/quarantor/best, else $HOME/.local/share/quarantor/best (a relative
// XDG_DATA_HOME counts as unset, as the XDG rules say). Nothing when neither gives a folder.
std::optional<std::filesystem::path> bestResultPath(const char* xdgDataHome, const char* home);

// The same, from the process's environment.
std::optional<std::filesystem::path> bestResultPath();

// Where the record of a difficulty is kept, given the best file: Normal's is the best file itself,
// so a record kept without a difficulty counts as Normal's; Easy's and Hard's lie beside it as
// "best-easy" and "best-hard".
std::filesystem::path bestResultFileOf(const std::filesystem::path& bestFile,
                                       Difficulty difficulty);

// What the file holds; nothing, with one line saying why, when it is missing, unreadable or
// does not hold two whole numbers, one space apart, on one line. Blanks before and after them
// and a CR LF line ending are read past. reportMissing false: a missing file says nothing.
std::optional<GameResult> readBestResult(const std::filesystem::path& file,
                                         bool reportMissing = true);

// Replaces the file atomically (a temporary file in the same folder, flushed to disk, then
// renamed over it), creating the folders first. False, with one line, when that fails; a
// failure leaves the old file and no temporary file behind.
bool writeBestResult(const std::filesystem::path& file, const GameResult& result);

// The lock file beside the best file ("best.lock"): whoever reads the file to replace it, or
// tidies its folder, holds an exclusive flock on it meanwhile.
std::filesystem::path lockFileOf(const std::filesystem::path& file);

// Keeps result as the best unless the file already holds one at least as good. Under the lock
// it reads the file again and replaces it only with a better result, so two games that end at
// once never overwrite a better record. Gives what the file holds afterwards, or nothing, with
// one line, when it could be neither locked nor written. A missing file is replaced without a
// word, and so is a damaged or unreadable one, once it is kept beside the new one as the file's
// name with ".bad" added ("best.bad", "best-hard.bad").
std::optional<GameResult> recordBestResult(const std::filesystem::path& file,
                                           const GameResult& result);

// Under the lock, removes the temporary files an interrupted write left beside the best file
// (its name, a dot and six letters or digits, as mkstemp makes them). Nothing when the folder
// does not exist yet.
void removeLeftoverTemporaryFiles(const std::filesystem::path& file);
