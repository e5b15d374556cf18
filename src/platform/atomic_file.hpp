// Replacing a small file so that a reader, or the player after a crash, sees the old file or the
// new one, never half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Writes text to a temporary file in the same folder (the folders made first), flushes it to
// disk and renames it over path. On failure nothing is left behind and the old file stays; the
// result is then why, in words.
std::optional<std::string> replaceFile(const std::filesystem::path& path, const std::string& text);

// A player's file that cannot be read may still be theirs: it is moved aside to <name>.bad
// before a new one replaces it. Should the move fail, the new file is written all the same.
void keepAsBad(const std::filesystem::path& path);
