// Hashing the program and the level's files once per question; a few megabytes, read in blocks.
#include "app/rules_fingerprint.hpp"

#include "app/build_info.hpp"
#include "gameplay/enemy_navigation.hpp"
#include "platform/fnv1a_hash.hpp"
#include "render/asset_store.hpp"

#include <array>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// A file that cannot be opened skips the loop and adds only a size of 0.
void addFile(Fnv1aHash& hash, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, std::size_t{64} * 1024> block{};
    std::uint64_t size = 0;
    while (in) {
        in.read(block.data(), block.size());
        // The last block is usually short: 100000 bytes come as 65536 and then 34464, and only the
        // bytes read may be hashed.
        const auto read = static_cast<std::size_t>(in.gcount());
        hash.addBytes({reinterpret_cast<const unsigned char*>(block.data()), read});
        size += read;
    }
    // Without it, files holding "ab" and "c" would hash like "a" and "bc".
    hash.add(size); // so that the files' borders count
}

} // namespace

// The hash depends on order, so modelFiles() must list the models in the same order each time.
std::uint64_t rulesFingerprint(const std::filesystem::path& program) {
    Fnv1aHash hash;
    const std::string_view version = quarantorVersion;
    hash.addBytes({reinterpret_cast<const unsigned char*>(version.data()), version.size()});
    addFile(hash, program);
    for (const std::string& model : AssetStore::modelFiles()) {
        addFile(hash, model);
    }
    addFile(hash, enemyNavigationPath);
    return hash.value();
}

std::uint64_t rulesFingerprint() {
    return rulesFingerprint("/proc/self/exe");
}
