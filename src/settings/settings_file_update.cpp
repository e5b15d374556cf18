// The file is taken line by line with the rules of inih's parser as the game links it: ';' and
// '#' comments, an inline ';' comment only after a blank, indented lines continuing the value of
// the key above, a byte-order mark before the first line, and names cut to 49 bytes where the
// parser keeps them in its buffers. Only lines the reader takes for a key are ever touched.
#include "settings/settings_file_update.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t keptNameBytes = 49; // the reader's section and key buffers, less the NUL
constexpr const char* byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

enum class LineKind {
    other,        // blank, a comment, or a line the reader refuses
    heading,      // [section]
    key,          // key = value
    continuation, // an indented line that adds to the value of the key above
};

struct Line {
    std::string text; // with its line break, if it has one
    LineKind kind = LineKind::other;
    std::string section;        // the section the line lies in, or opens
    std::string key;            // whose value a key or continuation line holds
    std::size_t valueBegin = 0; // where a key line's value lies in text
    std::size_t valueEnd = 0;
};

// The first of chars, or an inline comment, from `from` on; `to` when there is neither.
std::size_t findCharsOrComment(const std::string& text, std::size_t from, std::size_t to,
                               const char* chars) {
    bool afterBlank = false;
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (chars != nullptr && c != '\0' && std::strchr(chars, c) != nullptr) {
            return i;
        }
        if (afterBlank && c == ';') {
            return i;
        }
        afterBlank = isBlank(c);
    }
    return to;
}

// What the reader is in the middle of, from one line to the next.
struct Reading {
    std::string section;
    std::string previousKey; // the key an indented line continues; none after a heading
};

Line readLine(std::string text, bool first, Reading& reading) {
    Line line;
    line.text = std::move(text);
    line.section = reading.section;
    const std::string& t = line.text;
    std::size_t start = first && t.rfind(byteOrderMark, 0) == 0 ? std::strlen(byteOrderMark) : 0;
    std::size_t end = t.size();
    while (start < end && isBlank(t[start])) {
        ++start;
    }
    while (end > start && isBlank(t[end - 1])) {
        --end;
    }
    if (start == end || t[start] == ';' || t[start] == '#') {
        return line;
    }
    if (!reading.previousKey.empty() && start > 0) {
        line.kind = LineKind::continuation;
        line.key = reading.previousKey;
        return line;
    }
    if (t[start] == '[') {
        const std::size_t close = findCharsOrComment(t, start + 1, end, "]");
        if (close < end && t[close] == ']') {
            reading.section = t.substr(start + 1, std::min(close - start - 1, keptNameBytes));
            reading.previousKey.clear();
            line.kind = LineKind::heading;
            line.section = reading.section;
        }
        return line;
    }
    const std::size_t separator = findCharsOrComment(t, start, end, "=:");
    if (separator == end) {
        return line;
    }
    std::size_t nameEnd = separator;
    while (nameEnd > start && isBlank(t[nameEnd - 1])) {
        --nameEnd;
    }
    line.kind = LineKind::key;
    line.key = t.substr(start, nameEnd - start);
    const std::size_t comment = findCharsOrComment(t, separator + 1, end, nullptr);
    line.valueBegin = separator + 1;
    while (line.valueBegin < comment && isBlank(t[line.valueBegin])) {
        ++line.valueBegin;
    }
    line.valueEnd = comment;
    while (line.valueEnd > line.valueBegin && isBlank(t[line.valueEnd - 1])) {
        --line.valueEnd;
    }
    reading.previousKey = line.key.substr(0, keptNameBytes);
    return line;
}

std::vector<Line> readLines(const std::string& text) {
    std::vector<Line> lines;
    Reading reading;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lineBreak = text.find('\n', start);
        const std::size_t end = lineBreak == std::string::npos ? text.size() : lineBreak + 1;
        lines.push_back(readLine(text.substr(start, end - start), lines.empty(), reading));
        start = end;
    }
    return lines;
}

// The line break of the file's first ended line; a file without one gets the plain one.
std::string lineBreakOf(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        const std::string& t = line.text;
        if (!t.empty() && t.back() == '\n') {
            return t.size() >= 2 && t[t.size() - 2] == '\r' ? "\r\n" : "\n";
        }
    }
    return "\n";
}

// Whatever comes next starts on a line of its own.
void endLine(std::string& text, const std::string& lineBreak) {
    if (!text.empty() && text.back() != '\n') {
        text += lineBreak;
    }
}

// key = value, one line per line of value, each ended.
std::string keyLines(const std::string& key, const std::string& value,
                     const std::string& lineBreak) {
    std::string lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = value.find('\n', start);
        lines += key;
        lines += " = ";
        lines += value.substr(start, end - start);
        lines += lineBreak;
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// A key's first line with the value in place of the old one; the further lines of a value
// given several times follow it, with the key as the file spells it.
std::string rewritten(const Line& line, const SettingsChange& change,
                      const std::string& lineBreak) {
    const std::string& value = *change.value;
    const std::size_t firstEnd = value.find('\n');
    std::string text = line.text.substr(0, line.valueBegin) + value.substr(0, firstEnd);
    const std::string rest = line.text.substr(line.valueEnd);
    // Only an empty value leaves an inline comment right where the value goes, and the comment
    // needs a blank before it to stay one.
    if (!rest.empty() && rest.front() == ';') {
        text += ' ';
    }
    text += rest;
    if (firstEnd != std::string::npos) {
        endLine(text, lineBreak);
        text += keyLines(line.key, value.substr(firstEnd + 1), lineBreak);
    }
    return text;
}

bool endsWithBlankLine(const std::string& text) {
    // text ends with a line break; look back over the line before it
    for (std::size_t i = text.size() - 1; i > 0 && text[i - 1] != '\n'; --i) {
        if (!isBlank(text[i - 1])) {
            return false;
        }
    }
    return true;
}

const SettingsChange* changeOf(const Line& line, const std::vector<SettingsChange>& changes) {
    const auto change =
        std::find_if(changes.begin(), changes.end(), [&line](const SettingsChange& c) {
            return sameName(c.section, line.section) && sameName(c.key, line.key);
        });
    return change == changes.end() ? nullptr : &*change;
}

// Each line's text once the keys already in the file are changed: a changed key's first line
// holds the new value and its other lines are gone.
struct InPlace {
    std::vector<std::string> text; // per line
    std::vector<bool> gone;        // per line
    std::vector<bool> placed;      // per change: written over a line of the file
};

InPlace changeInPlace(const std::vector<Line>& lines, const std::vector<SettingsChange>& changes,
                      const std::string& lineBreak) {
    InPlace result{std::vector<std::string>(lines.size()), std::vector<bool>(lines.size(), false),
                   std::vector<bool>(changes.size(), false)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        result.text[i] = line.text;
        const bool holdsKey = line.kind == LineKind::key || line.kind == LineKind::continuation;
        const SettingsChange* change = holdsKey ? changeOf(line, changes) : nullptr;
        if (change == nullptr) {
            continue;
        }
        const auto index = static_cast<std::size_t>(change - changes.data());
        if (line.kind == LineKind::key && change->value && !result.placed[index]) {
            result.text[i] = rewritten(line, *change, lineBreak);
            result.placed[index] = true;
        } else {
            result.text[i].clear();
            result.gone[i] = true;
        }
    }
    return result;
}

struct NewSection {
    std::string name;
    std::string lines;
};

// The keys still to write, by section in the order they first come in the changes.
std::vector<NewSection> keysToAdd(const std::vector<SettingsChange>& changes,
                                  const std::vector<bool>& placed, const std::string& lineBreak) {
    std::vector<NewSection> additions;
    for (std::size_t c = 0; c < changes.size(); ++c) {
        if (placed[c] || !changes[c].value) {
            continue;
        }
        const auto section =
            std::find_if(additions.begin(), additions.end(), [&](const NewSection& added) {
                return sameName(added.name, changes[c].section);
            });
        const std::string added = keyLines(changes[c].key, *changes[c].value, lineBreak);
        if (section == additions.end()) {
            additions.push_back({changes[c].section, added});
        } else {
            section->lines += added;
        }
    }
    return additions;
}

// Where a section the file has takes its new keys: after its last key, or under its last
// heading; none for a section the file does not have.
std::optional<std::size_t> anchorOf(const std::vector<Line>& lines, const std::vector<bool>& gone,
                                    const std::string& section) {
    std::optional<std::size_t> anchor;
    std::optional<std::size_t> heading;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!sameName(lines[i].section, section) || gone[i]) {
            continue;
        }
        if (lines[i].kind == LineKind::key || lines[i].kind == LineKind::continuation) {
            anchor = i;
        } else if (lines[i].kind == LineKind::heading) {
            heading = i;
        }
    }
    return anchor ? anchor : heading;
}

} // namespace

std::string updatedSettingsText(const std::string& text,
                                const std::vector<SettingsChange>& changes) {
    const std::vector<Line> lines = readLines(text);
    const std::string lineBreak = lineBreakOf(lines);
    const InPlace inPlace = changeInPlace(lines, changes, lineBreak);

    std::vector<std::string> after(lines.size());
    std::vector<NewSection> newSections;
    for (const NewSection& addition : keysToAdd(changes, inPlace.placed, lineBreak)) {
        if (const std::optional<std::size_t> anchor =
                anchorOf(lines, inPlace.gone, addition.name)) {
            after[*anchor] += addition.lines;
        } else {
            newSections.push_back(addition);
        }
    }

    std::string updated;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        updated += inPlace.text[i];
        if (!after[i].empty()) {
            endLine(updated, lineBreak);
            updated += after[i];
        }
    }
    for (const NewSection& section : newSections) {
        if (!updated.empty()) {
            endLine(updated, lineBreak);
            if (!endsWithBlankLine(updated)) {
                updated += lineBreak;
            }
        }
        updated += "[" + section.name + "]" + lineBreak + section.lines;
    }
    return updated;
}
