// The player's data folder from the two variables that name it.
#include "platform/player_data_folder.hpp"

std::optional<std::filesystem::path> playerDataFolder(const char* xdgDataHome, const char* home) {
    std::filesystem::path dataHome;
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        dataHome = xdgDataHome;
    } else if (home != nullptr && *home != '\0') {
        dataHome = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return dataHome / "quarantor";
}
