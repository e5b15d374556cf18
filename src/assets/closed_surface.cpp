// The closed-surface test: weld corners by position, count directed edges, sum the volume.
#include "assets/closed_surface.hpp"

#include <glm/geometric.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// Exact positions as their bit patterns, so that only truly equal corners are welded.
struct PositionKey {
    std::array<std::uint32_t, 3> bits;
    bool operator==(const PositionKey&) const = default;
};

struct PositionHash {
    std::size_t operator()(const PositionKey& key) const {
        std::size_t hash = 0;
        for (const std::uint32_t part : key.bits) {
            // The product is taken before the xor, so the order of the three parts counts and
            // swapped coordinates do not simply cancel out.
            hash = hash * 1000003u ^ part;
        }
        return hash;
    }
};

PositionKey keyOf(const glm::vec3& position) {
    // +0 and -0 compare equal as floats; give them one key.
    const glm::vec3 normalised = position + glm::vec3(0.0f);
    PositionKey key{};
    std::memcpy(key.bits.data(), &normalised, sizeof(key.bits));
    return key;
}

} // namespace

// Numbers the distinct positions first, then gathers edges and volume in one pass over the
// triangles. Edges are compared by these welded numbers, the volume by the vertices' own
// positions.
bool isClosedSurface(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices) {
    if (indices.empty() || indices.size() % 3 != 0) {
        return false;
    }
    std::unordered_map<PositionKey, unsigned, PositionHash> welded;
    std::vector<unsigned> corner(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // An entry that exists is left alone and returned, so positions P, Q, P get corners 0, 1,
        // 0.
        corner[i] =
            welded.emplace(keyOf(vertices[i].position), static_cast<unsigned>(welded.size()))
                .first->second;
    }

    std::map<std::pair<unsigned, unsigned>, int> directedEdges;
    double volume = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // Checked before the lookups below, which do not test their index.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size()) {
            return false;
        }
        const std::array<unsigned, 3> c{corner[indices[i]], corner[indices[i + 1]],
                                        corner[indices[i + 2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            // Triangle 0, 1, 2 walks (0,1), (1,2) and (2,0); its neighbour across the first edge
            // has to walk (1,0).
            ++directedEdges[{c[k], c[(k + 1) % 3]}];
        }
        const glm::dvec3 a = vertices[indices[i]].position;
        const glm::dvec3 b = vertices[indices[i + 1]].position;
        const glm::dvec3 d = vertices[indices[i + 2]].position;
        // Signed volume of the tetrahedron between the origin and this triangle. On a closed
        // surface the parts outside the solid cancel, wherever the origin lies, so the sum means a
        // volume only once the edge test has passed.
        volume += glm::dot(a, glm::cross(b, d)) / 6.0;
    }
    if (directedEdges.empty()) {
        return false;
    }
    for (const auto& [edge, count] : directedEdges) {
        const auto reverse = directedEdges.find({edge.second, edge.first});
        // A count of 2 means two triangles walk the edge the same way; a missing reverse means the
        // surface has a border there.
        if (count != 1 || reverse == directedEdges.end() || reverse->second != 1) {
            return false;
        }
    }
    return volume > 0.0;
}
