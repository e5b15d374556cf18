// Hashing the program and the level's files once per question; a few megabytes, read in blocks.
#include "app/rules_fingerprint.hpp"

#include "app/build_info.hpp"
#include "platform/fnv1a_hash.hpp"

#include <array>
#include <fstream>
#include <string_view>

namespace {

constexpr std::array<const char*, 10> files{
    "Resources/models/human/man.fbx",
    "Resources/models/human/woman.fbx",
    "Resources/models/floor/floor.fbx",
    "Resources/models/book/book.fbx",
    "Resources/models/semmel/semmel.fbx",
    "Resources/models/crossbow/crossbow.fbx",
    "Resources/models/syringe/syringe_white.fbx",
    "Resources/models/syringe/syringe_orange.fbx",
    "Resources/models/syringe/syringe_blue.fbx",
    "Resources/navigation/level.navmesh",
};

void addFile(Fnv1aHash& hash, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, std::size_t{64} * 1024> block{};
    std::uint64_t size = 0;
    while (in) {
        in.read(block.data(), block.size());
        const auto read = static_cast<std::size_t>(in.gcount());
        hash.addBytes({reinterpret_cast<const unsigned char*>(block.data()), read});
        size += read;
    }
    hash.add(size); // so that the files' borders count
}

} // namespace

std::span<const char* const> rulesFiles() {
    return files;
}

std::uint64_t rulesFingerprint(const std::filesystem::path& program) {
    Fnv1aHash hash;
    const std::string_view version = quarantorVersion;
    hash.addBytes({reinterpret_cast<const unsigned char*>(version.data()), version.size()});
    addFile(hash, program);
    for (const char* file : files) {
        addFile(hash, file);
    }
    return hash.value();
}

std::uint64_t rulesFingerprint() {
    return rulesFingerprint("/proc/self/exe");
}
