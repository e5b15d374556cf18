// Reading the two layers of settings, and saving the player's.
#include "platform/player_config.hpp"

#include "platform/atomic_file.hpp"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace {

void report(const std::string& line) {
    std::cout << "Settings: " << line << std::endl;
}

} // namespace

// An empty XDG_CONFIG_HOME is not an absolute path, so it falls through to HOME just as a relative
// one does. With "conf" and "/home/a" the result is /home/a/.config/quarantor/settings.ini. An
// empty HOME counts as unset, but a relative one is accepted.
std::optional<std::filesystem::path> playerConfigPath(const char* xdgConfigHome, const char* home) {
    std::filesystem::path configHome;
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
    return playerConfigPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

PlayerConfig::PlayerConfig(const std::filesystem::path& shippedFile,
                           std::optional<std::filesystem::path> playerFile)
    : playerFile_(std::move(playerFile)) {
    values_ = readIniFile(shippedFile).values;
    // The defaults must be taken before the overlay below, while values_ still holds the shipped
    // settings alone: save() compares with them to decide which keys to write.
    defaults_ = loadPlayerSettings(values_, false);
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
    case IniFileStatus::damaged:
        report(playerFile_->string() + " is damaged at line " + std::to_string(player.errorLine) +
               "; using the shipped settings");
        // Only noted here; the file keeps its name until the first save, so starting the game does
        // not touch it.
        keepDamaged_ = true;
        break;
    }
}

bool PlayerConfig::save(const PlayerSettings& settings) {
    if (!playerFile_) {
        return false;
    }
    const std::filesystem::path& file = *playerFile_;
    if (keepDamaged_) {
        std::filesystem::path kept = file;
        // Appends to the file name itself, so settings.ini becomes settings.ini.bad in the same
        // folder; the / operator would add a path level instead.
        kept += ".bad";
        std::error_code error;
        std::filesystem::rename(file, kept, error);
        keepDamaged_ = static_cast<bool>(error) && std::filesystem::exists(file);
    }
    const std::optional<std::string> failure = replaceFile(
        file, "; Quarantor: the settings you changed in the game, over the shipped ones\n" +
                  changedValues(settings, defaults_).text());
    // The flag is not cleared by a save that works, so a later failure prints nothing more; the
    // caller still learns of it from the return value.
    if (failure && !reportedFailure_) {
        report("cannot save " + file.string() + " (" + *failure + "); the game goes on");
        reportedFailure_ = true;
    }
    return !failure;
}
