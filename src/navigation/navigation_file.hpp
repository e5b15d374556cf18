// The enemies' navigation as baked into Resources/: Detour's tile behind a short header that
// names the level it was made for (by its fingerprint) and guards the bytes against damage.
// Detour itself trusts whatever it is given, so nothing reaches it that has not been checked.
#pragma once

#include "navigation/navigation_build.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a file holds: the tile with the fingerprint of the level it was made for; or no tile,
// and what is wrong.
struct NavigationFile {
    NavigationData data;
    std::uint64_t fingerprint = 0;
    std::string problem; // empty when data holds the tile
};

// The whole file: header, then the tile.
std::vector<unsigned char> navigationFileBytes(const NavigationData& data,
                                               std::uint64_t fingerprint);

// A tile only if the header, the checksum and the tile's own counts and indices all hold.
NavigationFile parseNavigationFile(std::span<const unsigned char> bytes);

NavigationFile readNavigationFile(const std::string& path);

// False when the file cannot be written.
bool writeNavigationFile(const std::string& path, const NavigationData& data,
                         std::uint64_t fingerprint);
