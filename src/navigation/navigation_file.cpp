// The header: "QNAV", the format's version, the level's fingerprint, an FNV-1a checksum of the
// tile and the tile's size, in the machine's byte order (the file is made and read on the same
// kind of machine, and a foreign one fails the checksum). The tile's sizes follow Detour's own
// layout of tile data (dtNavMesh::addTile).
#include "navigation/navigation_file.hpp"

#include "platform/fnv1a_hash.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Turns a Detour tile into the bytes of a file and back. navigationFileBytes appends the header
// fields with put, and parseNavigationFile reads them with take in that same order, then copies
// the tile into Detour's memory for checkTile. Each check leans on the one before it: counts are
// bounded before tileLayout multiplies them, the size must match before an array is read, and a
// polygon's vertex count is tested before its vertices. A failure comes back as a NavigationFile
// with a problem and no tile.
constexpr std::array<unsigned char, 4> magic{'Q', 'N', 'A', 'V'};
constexpr std::uint32_t formatVersion = 1;
// The fields begin at bytes 0, 4, 8, 16 and 24, and the tile at byte 28.
constexpr std::size_t headerSize = 4 + 4 + 8 + 8 + 4;
constexpr int maxCount = 1 << 20; // far beyond the level's, small enough for no overflow

std::uint64_t checksum(std::span<const unsigned char> bytes) {
    Fnv1aHash hash;
    hash.addBytes(bytes);
    return hash.value();
}

template <typename Value> void put(std::vector<unsigned char>& out, const Value& value) {
    std::array<unsigned char, sizeof(Value)> bytes;
    std::memcpy(bytes.data(), &value, sizeof(Value));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Copies the value out, since the bytes may lie at an address not aligned for it, and moves the
// span past it. The caller must know that enough bytes are left.
template <typename Value> Value take(std::span<const unsigned char>& in) {
    Value value;
    std::memcpy(&value, in.data(), sizeof(Value));
    in = in.subspan(sizeof(Value));
    return value;
}

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
std::size_t align4(std::size_t size) {
    return (size + 3) & ~std::size_t{3};
}

// Where each of the tile's arrays begins, in Detour's layout of tile data.
struct TileLayout {
    std::size_t polysAt = 0;
    std::size_t detailAt = 0;
    std::size_t trisAt = 0;
    std::size_t treeAt = 0;
    std::size_t size = 0;
};

// Adds up the arrays in the order they lie in, each rounded up by itself. Off-mesh connections
// have no place here, so checkHeader must have refused them, along with negative or huge counts.
TileLayout tileLayout(const dtMeshHeader& header) {
    const auto count = [](int n) { return static_cast<std::size_t>(n); };
    TileLayout layout;
    layout.polysAt = align4(sizeof(dtMeshHeader)) + align4(12 * count(header.vertCount));
    layout.detailAt = layout.polysAt + align4(sizeof(dtPoly) * count(header.polyCount)) +
                      align4(sizeof(dtLink) * count(header.maxLinkCount));
    layout.trisAt = layout.detailAt + align4(sizeof(dtPolyDetail) * count(header.detailMeshCount)) +
                    align4(12 * count(header.detailVertCount));
    layout.treeAt = layout.trisAt + align4(4 * count(header.detailTriCount));
    layout.size = layout.treeAt + align4(sizeof(dtBVNode) * count(header.bvNodeCount));
    return layout;
}

// The header's own promises: this Detour's format, counts in range, the game's kind of tile.
std::string checkHeader(const dtMeshHeader& header) {
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        return "its tile is not one this Detour reads";
    }
    for (const int count :
         {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
          header.detailVertCount, header.detailTriCount, header.bvNodeCount}) {
        if (count < 0 || count > maxCount) {
            return "its tile counts are out of range";
        }
    }
    // checkTile takes details[p] for polygon p, so there must be exactly one detail mesh per
    // polygon.
    if (header.offMeshConCount != 0 || header.detailMeshCount != header.polyCount) {
        return "its tile is not of the kind the game makes";
    }
    return {};
}

bool polygonPointsInside(const dtPoly& poly, const dtMeshHeader& header) {
    for (int v = 0; v < poly.vertCount; ++v) {
        const unsigned short neighbour = poly.neis[v];
        // Detour numbers neighbours from 1 and keeps 0 for an edge without one, so with 10
        // polygons a neighbour of 10 is the last polygon and still valid, while a vertex index
        // must stay below its count. An edge marked DT_EXT_LINK names a side of the tile, not a
        // polygon.
        if (poly.verts[v] >= header.vertCount ||
            ((neighbour & DT_EXT_LINK) == 0 && neighbour > header.polyCount)) {
            return false;
        }
    }
    return true;
}

bool detailPointsInside(const dtPoly& poly, const dtPolyDetail& detail, const unsigned char* tris,
                        const dtMeshHeader& header) {
    // Summed as size_t, so that a huge base cannot wrap round to a small number where size_t is
    // wider than 32 bits.
    if (std::size_t{detail.vertBase} + detail.vertCount >
            static_cast<std::size_t>(header.detailVertCount) ||
        std::size_t{detail.triBase} + detail.triCount >
            static_cast<std::size_t>(header.detailTriCount)) {
        return false;
    }
    // Each triangle takes four bytes: its three corners and its edge flags.
    for (unsigned t = detail.triBase; t < detail.triBase + detail.triCount; ++t) {
        const unsigned char* corners = tris + std::size_t{4} * t;
        // Corners count through the polygon's own vertices first, then its detail vertices: with 5
        // and 3 of them, 0 to 7 are valid.
        if (std::max({corners[0], corners[1], corners[2]}) >= poly.vertCount + detail.vertCount) {
            return false;
        }
    }
    return true;
}

// Every count and index Detour follows without checking, checked; an empty string if all hold.
std::string checkTile(const unsigned char* tile, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) {
        return "its tile is too short";
    }
    const auto& header = *reinterpret_cast<const dtMeshHeader*>(tile);
    if (std::string problem = checkHeader(header); !problem.empty()) {
        return problem;
    }
    const TileLayout layout = tileLayout(header);
    // An exact match puts each array within the tile, so the casts below stay inside it.
    if (layout.size != size) {
        return "its tile's size does not fit its counts";
    }

    const auto* polys = reinterpret_cast<const dtPoly*>(tile + layout.polysAt);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(tile + layout.detailAt);
    for (int p = 0; p < header.polyCount; ++p) {
        const dtPoly& poly = polys[p];
        // Must come before polygonPointsInside, which reads as many entries of the polygon's fixed
        // arrays as vertCount says.
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            poly.getType() != DT_POLYTYPE_GROUND) {
            return "a polygon of its tile is malformed";
        }
        if (!polygonPointsInside(poly, header)) {
            return "a polygon of its tile points outside it";
        }
        if (!detailPointsInside(poly, details[p], tile + layout.trisAt, header)) {
            return "a polygon's detail points outside the tile";
        }
    }
    const auto* tree = reinterpret_cast<const dtBVNode*>(tile + layout.treeAt);
    for (int n = 0; n < header.bvNodeCount; ++n) {
        // A leaf names a polygon; an inner node, how far on its subtree ends.
        const int i = tree[n].i;
        // A negative i is a jump forward by -i nodes, which may land just past the last node but
        // no further. With 7 nodes, node 2 may hold -5, which ends the walk at 7; -6 is refused.
        if (i >= 0 ? i >= header.polyCount : i < n - header.bvNodeCount) {
            return "its tile's search tree points outside it";
        }
    }
    return {};
}

NavigationFile damaged(std::string problem) {
    NavigationFile file;
    file.problem = std::move(problem);
    return file;
}

} // namespace

std::vector<unsigned char> navigationFileBytes(const NavigationData& data,
                                               std::uint64_t fingerprint) {
    const std::span<const unsigned char> tile(data.bytes.get(),
                                              static_cast<std::size_t>(data.size));
    // Data without a tile yields the bare 28-byte header, which parseNavigationFile later refuses
    // because the tile is too short.
    std::vector<unsigned char> out(magic.begin(), magic.end());
    put(out, formatVersion);
    put(out, fingerprint);
    put(out, checksum(tile));
    put(out, static_cast<std::uint32_t>(tile.size()));
    out.insert(out.end(), tile.begin(), tile.end());
    return out;
}

NavigationFile parseNavigationFile(std::span<const unsigned char> bytes) {
    // The length is tested first: it covers the four magic bytes compared here and the 24 that the
    // calls of take read below.
    if (bytes.size() < headerSize || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        return damaged("is not a navigation file");
    }
    std::span<const unsigned char> in = bytes.subspan(magic.size());
    if (take<std::uint32_t>(in) != formatVersion) {
        return damaged("is of another format version");
    }
    const auto fingerprint = take<std::uint64_t>(in);
    const auto sum = take<std::uint64_t>(in);
    const auto size = take<std::uint32_t>(in);
    // The size must equal what is left, so a file cut short or with bytes added fails before the
    // checksum is worked out.
    if (size != in.size() || checksum(in) != sum) {
        return damaged("is damaged");
    }
    // Detour reads the tile in place, so it gets memory of its own, aligned as Detour's is.
    NavigationData data{std::unique_ptr<unsigned char, DetourFree>(
                            static_cast<unsigned char*>(dtAlloc(in.size() + 1, DT_ALLOC_PERM))),
                        static_cast<int>(size)};
    // The extra byte asked for keeps the request above zero even for an empty tile, so null means
    // that the allocation failed.
    if (data.bytes == nullptr) {
        return damaged("does not fit into memory");
    }
    std::memcpy(data.bytes.get(), in.data(), in.size());
    // Run on the copy because it reads the tile through Detour's structs, which need the
    // alignment. If it fails, data frees the copy on return.
    std::string problem = checkTile(data.bytes.get(), in.size());
    if (!problem.empty()) {
        return damaged(std::move(problem));
    }
    // The fingerprint is handed on without being compared; whether it fits the level is for the
    // caller to decide.
    return {std::move(data), fingerprint, {}};
}

NavigationFile readNavigationFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return damaged("cannot be read");
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    return parseNavigationFile(bytes);
}

bool writeNavigationFile(const std::string& path, const NavigationData& data,
                         std::uint64_t fingerprint) {
    const std::vector<unsigned char> bytes = navigationFileBytes(data, fingerprint);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // One test covers opening, writing and flushing, since a stream that has failed stays failed.
    // The old contents are gone by then if the file was opened.
    return static_cast<bool>(file.flush());
}
