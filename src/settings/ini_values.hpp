// The keys of a settings file as plain text values, in the order they came: what the shipped
// file and the player's file each hold, so one can be laid over the other before any value is
// read. Sections and keys match without regard to case, as the reader matches them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct IniEntry {
    std::string section;
    std::string key;
    std::string
        value; // a key given twice holds both values, one per line, as the reader joins them
};

class IniValues {
  public:
    // The value of section/key, or null when it is not set.
    const std::string* find(const std::string& section, const std::string& key) const;
    // Adds a value to the key's, as a second line of the file does.
    void append(const std::string& section, const std::string& key, const std::string& value);
    // Replaces the key's value, or adds the key at the end.
    void set(const std::string& section, const std::string& key, const std::string& value);
    // Every key of top replaces or joins this one's.
    void overlay(const IniValues& top);

    const std::vector<IniEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // The values as an INI file, one section header per run of keys of the same section.
    std::string text() const;

  private:
    IniEntry* entryOf(const std::string& section, const std::string& key);
    std::vector<IniEntry> entries_;
};

enum class IniFileStatus {
    read,       // every line was read
    missing,    // no file there
    unreadable, // there is something, but it cannot be read as a file
    damaged,    // a line is neither a section, a key = value nor a comment
};

struct IniFile {
    IniValues values; // the keys of every line that could be read, even in a damaged file
    IniFileStatus status = IniFileStatus::missing;
    int errorLine = 0; // the first line that was not understood, when damaged
    int error = 0;     // errno, when unreadable
};

IniFile readIniFile(const std::filesystem::path& path);
// The same from text, as if it had been read from a file.
IniFile parseIniText(const std::string& text);
