// Writing changed settings into the text of the player's own settings file without disturbing
// the rest of it: comments, blank lines, line endings and keys the game does not know stay where
// the player put them. Lines are read as inih reads them, so a key is found where the reader
// finds it.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A key to write, or, without a value, to take out of the file.
struct SettingsChange {
    std::string section;
    std::string key;
    std::optional<std::string> value; // one line per value, as IniValues joins a repeated key
};

// text with every change made, and every byte the changes do not touch as it was.
// - A key already in text keeps its place: in its first line only the value is replaced, so the
//   spelling of the key, the spaces and an inline comment stay; its other lines (the key given
//   again, and the indented lines that continue its value) go. A key without a value loses all
//   of its lines.
// - A key not yet in text goes after the last line of a key of its section, or right under the
//   section's heading when it has no key; a section not yet in text comes at the end, after a
//   blank line.
// Sections and keys match without regard to case, as the reader matches them. New lines end as
// the first line of text does.
std::string updatedSettingsText(const std::string& text,
                                const std::vector<SettingsChange>& changes);
