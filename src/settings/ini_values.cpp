// Settings text through inih's own line parser, kept as values so that files can be layered.
#include "settings/ini_values.hpp"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

// The four-iterator std::equal also compares lengths, so RUN matches run but neither RUNS nor RU.
bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower takes only unsigned char values or EOF, so a byte above 127 must not reach it as
        // a negative char.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A return of 0 would make inih count the line as an error, so 1 is returned for each pair.
int collect(void* user, const char* section, const char* key, const char* value) {
    static_cast<IniValues*>(user)->append(section, key, value);
    return 1;
}

void closeFile(std::FILE* file) {
    std::fclose(file);
}

} // namespace

// The pointer goes into entries_, so adding an entry can leave it dangling; append and set finish
// with it before they add one.
IniEntry* IniValues::entryOf(const std::string& section, const std::string& key) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const IniEntry& entry) {
        return sameName(entry.section, section) && sameName(entry.key, key);
    });
    return found == entries_.end() ? nullptr : &*found;
}

const std::string* IniValues::find(const std::string& section, const std::string& key) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const IniEntry& entry) {
        return sameName(entry.section, section) && sameName(entry.key, key);
    });
    return found == entries_.end() ? nullptr : &found->value;
}

void IniValues::append(const std::string& section, const std::string& key,
                       const std::string& value) {
    // W followed by UP under the same key becomes "W\nUP", and text splits it at that break again.
    if (IniEntry* entry = entryOf(section, key)) {
        entry->value += "\n" + value;
        return;
    }
    entries_.push_back({section, key, value});
}

// A replaced entry keeps its place in the order and the spelling its names first had.
void IniValues::set(const std::string& section, const std::string& key, const std::string& value) {
    if (IniEntry* entry = entryOf(section, key)) {
        entry->value = value;
        return;
    }
    entries_.push_back({section, key, value});
}

// Going through set, not append, makes top's value replace all the lines a key had before.
void IniValues::overlay(const IniValues& top) {
    for (const IniEntry& entry : top.entries_) {
        set(entry.section, entry.key, entry.value);
    }
}

std::string IniValues::text() const {
    std::string text;
    const std::string* section = nullptr;
    for (const IniEntry& entry : entries_) {
        // Only neighbours share a header: entries of sections a, b, a give three headers, and
        // reading them back joins the keys by name.
        if (section == nullptr || !sameName(*section, entry.section)) {
            text += (section == nullptr ? "[" : "\n[") + entry.section + "]\n";
            section = &entry.section;
        }
        // A value of several lines was a key given several times: it is written so again.
        std::size_t start = 0;
        while (true) {
            const std::size_t end = entry.value.find('\n', start);
            // For "A\nB" the first pass takes substr(0, 1) and moves start to 2. There end is
            // npos, and substr cuts the huge count down to what is left, B. An empty value still
            // gives one line.
            text += entry.key + " = " + entry.value.substr(start, end - start) + "\n";
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
    return text;
}

IniFile readIniFile(const std::filesystem::path& path) {
    IniFile file;
    std::error_code error;
    // The overload with an error code does not throw; a missing path comes back as
    // file_type::not_found.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return file;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        file.status = IniFileStatus::unreadable;
        // A folder or a device has a status without an error, so EISDIR stands in to give the
        // report a reason.
        file.error = error ? error.value() : EISDIR;
        return file;
    }
    const std::unique_ptr<std::FILE, void (*)(std::FILE*)> stream(std::fopen(path.c_str(), "r"),
                                                                  closeFile);
    if (!stream) {
        file.status = IniFileStatus::unreadable;
        // errno is taken at once, before another call can change it.
        file.error = errno;
        return file;
    }
    // inih returns 0, or the number of the first line in error; pairs collected by then stay in
    // values.
    const int result = ini_parse_file(stream.get(), collect, &file.values);
    file.status = result == 0 ? IniFileStatus::read : IniFileStatus::damaged;
    file.errorLine = result;
    return file;
}

IniFile parseIniText(const std::string& text) {
    IniFile file;
    const int result = ini_parse_string(text.c_str(), collect, &file.values);
    file.status = result == 0 ? IniFileStatus::read : IniFileStatus::damaged;
    file.errorLine = result;
    return file;
}
