// Reading the two layers of settings, and saving the player's into the file as it stands.
#include "settings/player_config.hpp"

#include "platform/atomic_file.hpp"
#include "platform/diagnostics.hpp"
#include "settings/settings_file_update.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* newFileHeading =
    "; Quarantor: the settings you changed in the game, over the shipped ones\n";

void report(const std::string& line) {
    diagnose("Settings: " + line);
}

// The player's file as it is now: its keys, and its text when it reads as a whole.
struct CurrentFile {
    // The member defaults describe a file that is not there, and save assigns {} to get back to
    // that state.
    IniFileStatus status = IniFileStatus::missing;
    IniValues values;
    std::string text;
};

// The file is read twice: inih gives the keys, and a second pass takes the raw bytes that the
// update works on. The text stays empty unless the parse succeeded.
CurrentFile readCurrentFile(const std::filesystem::path& file) {
    IniFile parsed = readIniFile(file);
    CurrentFile current{parsed.status, std::move(parsed.values), {}};
    if (current.status == IniFileStatus::read) {
        // Binary mode keeps the line endings as they are, so that save can compare and preserve
        // them.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return {IniFileStatus::unreadable, {}, {}};
        }
        current.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return current;
}

// A key that is not there differs from every value, an empty one included.
bool sameValue(const std::string* value, const std::string& other) {
    return value != nullptr && *value == other;
}

// What to write into a file holding fileValues so that it gives settings: see the header.
std::vector<SettingsChange> changesFor(const PlayerSettings& settings,
                                       const PlayerSettings& defaults, const IniValues& shipped,
                                       const IniValues& fileValues) {
    IniValues layered = shipped;
    layered.overlay(fileValues);
    // What the file gives is loaded and written out again, so both sides of the comparison come
    // from settingValueText. A number the player spelled differently but that reads the same is no
    // change, and its line stays.
    const IniValues given = settingsValues(loadPlayerSettings(layered, false));
    const IniValues chosen = settingsValues(settings);
    const IniValues standard = settingsValues(defaults);
    std::vector<SettingsChange> changes;
    for (const IniEntry& entry : chosen.entries()) {
        const bool inFile = fileValues.find(entry.section, entry.key) != nullptr;
        const bool changed = !sameValue(given.find(entry.section, entry.key), entry.value);
        const bool notDefault = !sameValue(standard.find(entry.section, entry.key), entry.value);
        // With a default volume of 1 and 0.5 in the file, going back to 1 counts as changed, so
        // the line is rewritten although 1 is the default. The second case catches a value that
        // comes from another key: if FULLSCREEN = true in the file already gives full screen and
        // no MODE is set, nothing has changed, yet MODE is written because it differs from the
        // default.
        if (changed || (!inFile && notDefault)) {
            changes.push_back({entry.section, entry.key, entry.value});
        }
    }
    // A key the settings leave unset (the driver's vsync, the monitor's text scale) can only be
    // unset by its absence.
    for (const IniEntry& entry : given.entries()) {
        // A key that only the shipped file sets has no line here to remove.
        if (chosen.find(entry.section, entry.key) == nullptr &&
            fileValues.find(entry.section, entry.key) != nullptr) {
            changes.push_back({entry.section, entry.key, std::nullopt});
        }
    }
    return changes;
}

} // namespace

std::optional<std::filesystem::path> playerConfigPath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path configHome;
    // An empty string is not an absolute path either, so it falls through to HOME. The null test
    // has to come first, as a path cannot be built from a null pointer.
    if (xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()) {
        configHome = xdgConfigHome;
    } else if (home != nullptr && *home != '\0') {
        configHome = std::filesystem::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return configHome / "quarantor" / "settings.ini";
}

std::optional<std::filesystem::path> playerConfigPath() {
    // getenv gives null for a variable that is not set, which the overload takes as absent.
    return playerConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

PlayerConfig::PlayerConfig(const std::filesystem::path& shippedFile,
                           std::optional<std::filesystem::path> playerFile)
    : playerFile_(std::move(playerFile)) {
    shipped_ = readIniFile(shippedFile).values;
    values_ = shipped_;
    // The defaults are taken before the player's values are laid over, and with an unreadable
    // shipped file they are those of PlayerSettings itself.
    defaults_ = loadPlayerSettings(shipped_, false);
    if (!playerFile_) {
        return;
    }
    const IniFile player = readIniFile(*playerFile_);
    switch (player.status) {
    case IniFileStatus::missing:
        break;
    case IniFileStatus::read:
        values_.overlay(player.values);
        break;
    case IniFileStatus::unreadable:
        report("cannot read " + playerFile_->string() + " (" + std::strerror(player.error) +
               "); using the shipped settings");
        break;
    // The keys that could be read from a damaged file are dropped too, so values_ stays as
    // shipped.
    case IniFileStatus::damaged:
        report(playerFile_->string() + " is damaged at line " + std::to_string(player.errorLine) +
               "; using the shipped settings");
        break;
    }
}

bool PlayerConfig::save(const PlayerSettings& settings) {
    if (!playerFile_) {
        return false;
    }
    const std::filesystem::path& file = *playerFile_;
    // Read again at each save: the player may have edited the file since the game read it.
    CurrentFile current = readCurrentFile(file);
    if (current.status == IniFileStatus::damaged || current.status == IniFileStatus::unreadable) {
        // This comes before replaceFile puts new text at the same path. With current emptied, the
        // changes are then worked out as for a missing file.
        keepAsBad(file);
        current = {};
    }
    const std::vector<SettingsChange> changes =
        changesFor(settings, defaults_, shipped_, current.values);
    const std::string text = current.text.empty()
                                 ? newFileHeading + updatedSettingsText("", changes)
                                 : updatedSettingsText(current.text, changes);
    if (current.status == IniFileStatus::read && text == current.text) {
        return true; // the file already gives these settings
    }
    const std::optional<std::string> failure = replaceFile(file, text);
    // The flag is not cleared by a later success, so one object reports one failure at most; the
    // caller still gets false each time.
    if (failure && !reportedFailure_) {
        report("cannot save " + file.string() + " (" + *failure + "); the game goes on");
        reportedFailure_ = true;
    }
    return !failure;
}
