// Checks every model under Resources/models against what the game expects of it: the game draws the
// raw mesh vertices (node transforms are ignored), so bounds, orientation, skinning, animation 0,
// the "fence" mesh and the texture files are all checked on the imported meshes themselves.
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace {

// The game's own import flags: CalcTangentSpace | JoinIdenticalVertices | Triangulate |
// GenSmoothNormals | OptimizeMeshes | FlipUVs.
constexpr unsigned gameImportFlags = 0xA0004B;

// Axis-aligned box grown point by point. It starts inverted, min at the largest float and max at
// the lowest, so the first add() sets both corners. size() means something only after at least one
// point was added.
struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec3 size() const { return max - min; }
};

glm::vec3 toGlm(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

// Flattens the meshes in scene order, then vertex order. Node transforms are left out on purpose.
// posedVertices() walks in the same order, so an index names the same vertex in both results.
std::vector<glm::vec3> rawVertices(const aiScene& scene) {
    std::vector<glm::vec3> out;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        for (unsigned v = 0; v < scene.mMeshes[m]->mNumVertices; ++v)
            out.push_back(toGlm(scene.mMeshes[m]->mVertices[v]));
    return out;
}

Bounds boundsOf(const std::vector<glm::vec3>& points) {
    Bounds b;
    for (const auto& p : points)
        b.add(p);
    return b;
}

// Largest distance from the given axis line (through the origin's projection) among the points
// whose coordinate along `axis` lies within the slice [lo, hi].
float sliceRadius(const std::vector<glm::vec3>& points, int axis, float lo, float hi) {
    // Clearing the coordinate along the axis leaves the offset across it, so the length is the
    // distance from the axis line through the origin, not from the slice's own middle. An empty
    // slice gives 0.
    float r = 0.0f;
    for (const auto& p : points) {
        if (p[axis] < lo || p[axis] > hi)
            continue;
        glm::vec3 q = p;
        q[axis] = 0.0f;
        r = std::max(r, glm::length(q));
    }
    return r;
}

// Width of the points in the slice along `across`.
float sliceWidth(const std::vector<glm::vec3>& points, int axis, float lo, float hi, int across) {
    // The limits start inverted, so a slice without points leaves b below a and the result is 0
    // rather than a huge negative width. A slice with one point also gives 0.
    float a = std::numeric_limits<float>::max(), b = std::numeric_limits<float>::lowest();
    for (const auto& p : points) {
        if (p[axis] < lo || p[axis] > hi)
            continue;
        a = std::min(a, p[across]);
        b = std::max(b, p[across]);
    }
    return b > a ? b - a : 0.0f;
}

// Mean coordinate along `axis` of the points that `keep` accepts, or 0 when it accepts none. The
// sum is a double so that adding up many vertices does not lose float precision.
float mean(const std::vector<glm::vec3>& points, int axis,
           const std::function<bool(const glm::vec3&)>& keep) {
    double sum = 0.0;
    int n = 0;
    for (const auto& p : points)
        if (keep(p)) {
            sum += p[axis];
            ++n;
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

// Assimp indexes a matrix by row and then column, glm by column and then row, so the indices swap.
// Copied straight across, the matrix would be transposed and a translation would land in the
// bottom row.
glm::mat4 toGlm(const aiMatrix4x4& m) {
    glm::mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c][r] = m[static_cast<unsigned>(r)][c];
    return out;
}

// The key in effect at `ticks` (the last one not after it): enough to see where bones go.
template <typename Key> const Key& keyAt(const Key* keys, unsigned count, double ticks) {
    // Needs at least one key, in rising time order. With keys at 0, 10 and 20, ticks 10 gives the
    // second key, 19 still the second, and 25 the last. A time before the first key gives the
    // first.
    unsigned k = 0;
    while (k + 1 < count && keys[k + 1].mTime <= ticks)
        ++k;
    return keys[k];
}

// Skins every vertex with animation 0 at `seconds`, as the game's vertex shader does.
std::vector<glm::vec3> posedVertices(const aiScene& scene, double seconds) {
    // The caller must make sure that animation 0 exists. The steps build on each other: the time
    // becomes ticks, the node walk fills `globals` for that instant, and only then can the bones
    // look up their transforms.
    const aiAnimation* anim = scene.mAnimations[0];
    // A rate of 0 means the file gives none, and 25 ticks per second stands in for it. The
    // animation test below works out the length with the same fallback, so the two must change
    // together.
    double tps = anim->mTicksPerSecond != 0.0 ? anim->mTicksPerSecond : 25.0;
    // The clock loops: at 25 ticks per second, 0.99 s is 24.75 ticks, which in an animation of 20
    // ticks wraps to 4.75.
    double ticks = std::fmod(tps * seconds, anim->mDuration);
    // Channels are tied to nodes, and further down bones to nodes, by name alone. If two nodes
    // share a name, the one visited later overwrites the earlier entry in `globals`.
    std::map<std::string, const aiNodeAnim*> channels;
    for (unsigned c = 0; c < anim->mNumChannels; ++c)
        channels[anim->mChannels[c]->mNodeName.C_Str()] = anim->mChannels[c];
    std::map<std::string, glm::mat4> globals;
    // The lambda calls itself, so it needs a std::function with a declared type. Parents are
    // handled before their children because a child's global transform is its parent's times its
    // own.
    std::function<void(const aiNode*, const glm::mat4&)> walk = [&](const aiNode* node,
                                                                    const glm::mat4& parent) {
        glm::mat4 local = toGlm(node->mTransformation);
        auto it = channels.find(node->mName.C_Str());
        if (it != channels.end()) {
            // A channel replaces the node's own transform completely and is not multiplied onto
            // it. Nodes without a channel keep the transform from the file, so they still carry
            // their place in the chain.
            const aiNodeAnim* ch = it->second;
            aiVector3D t = keyAt(ch->mPositionKeys, ch->mNumPositionKeys, ticks).mValue;
            aiVector3D s = keyAt(ch->mScalingKeys, ch->mNumScalingKeys, ticks).mValue;
            aiQuaternion q = keyAt(ch->mRotationKeys, ch->mNumRotationKeys, ticks).mValue;
            // This constructor takes scaling, rotation, position, and the matrix applies them to a
            // point in that order.
            aiMatrix4x4 m(s, q, t);
            local = toGlm(m);
        }
        glm::mat4 global = parent * local;
        globals[node->mName.C_Str()] = global;
        for (unsigned c = 0; c < node->mNumChildren; ++c)
            walk(node->mChildren[c], global);
    };
    walk(scene.mRootNode, glm::mat4(1.0f));
    // Cancels the root node's transform, which the walk multiplied into every global matrix.
    // Without it, an axis or unit conversion stored at the root would turn or scale the posed
    // vertices against the raw ones.
    glm::mat4 globalInverse = glm::inverse(toGlm(scene.mRootNode->mTransformation));
    std::vector<glm::vec3> out;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        std::vector<glm::vec3> posed(mesh->mNumVertices, glm::vec3(0.0f));
        // The loop runs over bones and not vertices because Assimp stores the weights per bone.
        // Each bone adds its weighted share to the vertices it touches, so the sum starts at zero
        // and is complete only after the last bone.
        for (unsigned b = 0; b < mesh->mNumBones; ++b) {
            const aiBone* bone = mesh->mBones[b];
            // Read from right to left: the offset matrix takes a vertex from mesh space into the
            // bone's space, the animated global transform places it in the scene, and the inverse
            // removes the root's transform.
            glm::mat4 skin =
                globalInverse * globals[bone->mName.C_Str()] * toGlm(bone->mOffsetMatrix);
            for (unsigned w = 0; w < bone->mNumWeights; ++w) {
                // The sum is not divided by the total weight, so the result relies on weights that
                // add up to 1, which SkinnedVerticesHaveAtMostFourWeightsSummingToOne checks.
                const aiVertexWeight& vw = bone->mWeights[w];
                posed[vw.mVertexId] +=
                    vw.mWeight *
                    glm::vec3(skin * glm::vec4(toGlm(mesh->mVertices[vw.mVertexId]), 1.0f));
            }
        }
        out.insert(out.end(), posed.begin(), posed.end());
    }
    return out;
}

// Chooses the checks in AnimationZeroMovesBonesAsTheGameNeeds: `none` demands that the file has no
// animation, `loop` a length of about one second, and `crossbowReload` one of more than a second.
enum class Anim { none, loop, crossbowReload };

// One row of expectations for a model file. `orientation` may be null, in which case only the size
// range is checked, apart from the syringes, which the size test picks out by name.
struct ModelCase {
    const char* name;
    const char* path;
    glm::vec3 sizeLo, sizeHi; // accepted extent of the raw vertices per axis
    Anim animation;
    // Placement and orientation facts of this model; returns a failure text or "".
    std::function<std::string(const std::vector<glm::vec3>&, const Bounds&)> orientation;
};

// Returns an empty string on success so that several checks can be joined with + and compared with
// "" once. A difference of exactly the tolerance passes, while NaN fails because the comparison is
// false.
std::string near(const char* what, float value, float expected, float tolerance) {
    if (std::fabs(value - expected) <= tolerance)
        return "";
    return std::string(what) + " is " + std::to_string(value) + ", expected " +
           std::to_string(expected);
}

std::string person(const std::vector<glm::vec3>& v, const Bounds& b) {
    std::string fail =
        near("feet y", b.min.y, -1.17f, 0.04f) + near("head top y", b.max.y, 1.17f, 0.04f);
    // The toes stick out in front of the body's axis further than the heels behind it.
    float toes = std::numeric_limits<float>::lowest(), heels = std::numeric_limits<float>::max();
    // Only vertices within 0.1 of the lowest point count, which keeps the feet and leaves out
    // hands or a face that reach further forward.
    for (const auto& p : v)
        if (p.y < b.min.y + 0.1f) {
            toes = std::max(toes, p.z);
            heels = std::min(heels, p.z);
        }
    // With heels at z -0.10 the toes must reach at least 0.15: 0.20 passes, 0.12 fails. A model
    // turned to face -z swaps the two distances and fails.
    if (toes < -heels + 0.05f)
        fail += " toes do not point to +z (toes " + std::to_string(toes) + ", heels " +
                std::to_string(heels) + ")";
    // The sum of both ends is twice the centre, so a limit of 0.2 allows the middle to lie up to
    // 0.1 off x 0.
    if (std::fabs(b.min.x + b.max.x) > 0.2f)
        fail += " not centred in x";
    return fail;
}

const std::vector<ModelCase>& modelCases() {
    static const std::vector<ModelCase> cases = {
        {"man",
         "Resources/models/human/man.fbx",
         {0.5f, 2.3f, 0.3f},
         {1.3f, 2.38f, 1.2f},
         Anim::loop,
         person},
        {"woman",
         "Resources/models/human/woman.fbx",
         {0.5f, 2.3f, 0.3f},
         {1.3f, 2.38f, 1.2f},
         Anim::loop,
         person},
        {"floor",
         "Resources/models/floor/floor.fbx",
         {0.999f, 0.999f, 0.999f},
         {1.001f, 1.001f, 1.001f},
         Anim::none,
         [](const auto&, const Bounds& b) {
             // Together with the size range of about 1 on each axis, these minimums pin the floor
             // to a unit cube centred on the origin.
             return near("min x", b.min.x, -0.5f, 1e-3f) + near("min y", b.min.y, -0.5f, 1e-3f) +
                    near("min z", b.min.z, -0.5f, 1e-3f);
         }},
        {"tree",
         "Resources/models/tree/tree.fbx",
         {0.8f, 2.0f, 0.8f},
         {2.5f, 3.1f, 2.5f},
         Anim::none,
         [](const auto&, const Bounds& b) {
             return near("base y", b.min.y, 0.0f, 0.02f) +
                    near("trunk x", (b.min.x + b.max.x) / 2, 0.0f, 0.4f);
         }},
        {"crossbow",
         "Resources/models/crossbow/crossbow.fbx",
         {0.8f, 0.3f, 2.3f},
         {2.4f, 1.0f, 2.7f},
         Anim::crossbowReload,
         [](const auto& v, const Bounds& b) {
             std::string fail;
             // The grip is at the model's origin, so the mesh must reach at least 0.5 in front of
             // it (-z) and 0.3 behind it (+z).
             if (b.min.z > -0.5f || b.max.z < 0.3f)
                 fail += "origin is not at the grip between stock and prod; ";
             // The prod (the wide bow) is at the front, along -z.
             float front = sliceWidth(v, 2, b.min.z, b.min.z + 0.6f, 0);
             // Compares the x widths of the first and last 0.6 along z. A crossbow turned back to
             // front swaps the two values and fails, because the front must be at least twice as
             // wide.
             float back = sliceWidth(v, 2, b.max.z - 0.6f, b.max.z, 0);
             if (front < 2.0f * back)
                 fail += "the prod is not at -z";
             return fail;
         }},
        {"syringe white",
         "Resources/models/syringe/syringe_white.fbx",
         {0.6f, 0.6f, 7.5f},
         {2.6f, 2.6f, 8.5f},
         Anim::none,
         nullptr},
        {"syringe orange",
         "Resources/models/syringe/syringe_orange.fbx",
         {0.6f, 0.6f, 7.5f},
         {2.6f, 2.6f, 8.5f},
         Anim::none,
         nullptr},
        {"syringe blue",
         "Resources/models/syringe/syringe_blue.fbx",
         {0.6f, 0.6f, 7.5f},
         {2.6f, 2.6f, 8.5f},
         Anim::none,
         nullptr},
        {"book",
         "Resources/models/book/book.fbx",
         {0.55f, 0.13f, 0.74f},
         {0.66f, 0.17f, 0.86f},
         Anim::none,
         nullptr},
        {"book animated",
         "Resources/models/book/bookAnimated.fbx",
         {0.09f, 0.74f, 0.45f},
         {0.12f, 0.86f, 0.55f},
         Anim::loop,
         nullptr},
        {"semmel",
         "Resources/models/semmel/semmel.fbx",
         {7.2f, 3.0f, 7.2f},
         {8.8f, 6.0f, 8.8f},
         Anim::none,
         nullptr},
        {"laptop",
         "Resources/models/laptop/laptop.fbx",
         {2.2f, 1.6f, 1.8f},
         {2.8f, 2.0f, 2.2f},
         Anim::none,
         [](const auto& v, const Bounds& b) {
             // The lid stands at the far (+x) edge so that its screen faces -x, towards the
             // carrier.
             float lidX =
                 mean(v, 0, [&](const glm::vec3& p) { return p.y > b.min.y + 0.7f * b.size().y; });
             // Vertices above 70% of the height stand for the lid. With y from 0 to 2 those are
             // the ones above 1.4, and their mean x must lie beyond the middle of the whole model.
             return lidX > (b.min.x + b.max.x) / 2 ? std::string()
                                                   : std::string("the screen does not face -x");
         }},
        {"mask",
         "Resources/models/mask/mask.fbx",
         {0.4f, 0.15f, 0.05f},
         {0.6f, 0.4f, 0.4f},
         Anim::none,
         nullptr},
    };
    return cases;
}

// GoogleTest finds this overload by argument lookup and prints the path in failure messages,
// instead of a byte dump of the struct.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.path;
}

// Syringes point their needle along -z: the front slice is much thinner than the plunger end.
constexpr const char* syringePrefix = "syringe";

// Imports the model again for every test, as GoogleTest builds a new fixture each time. The
// importer owns the scene, so it has to stay a member: as a local in SetUp() it would leave
// `scene` dangling.
class ModelContract : public ::testing::TestWithParam<ModelCase> {
  protected:
    void SetUp() override {
        scene = importer.ReadFile(GetParam().path, gameImportFlags);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use the
        // scene, its root node and its meshes without checking them again.
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_FALSE(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE);
        ASSERT_NE(scene->mRootNode, nullptr);
        ASSERT_GT(scene->mNumMeshes, 0u);
        vertices = rawVertices(*scene);
        bounds = boundsOf(vertices);
    }
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    std::vector<glm::vec3> vertices;
    Bounds bounds;
};

TEST_P(ModelContract, RawVerticesHaveTheExpectedSizeAndOrientation) {
    const ModelCase& c = GetParam();
    glm::vec3 size = bounds.size();
    for (int a = 0; a < 3; ++a) {
        EXPECT_GE(size[a], c.sizeLo[a]) << "axis " << a;
        EXPECT_LE(size[a], c.sizeHi[a]) << "axis " << a;
    }
    if (c.orientation) {
        EXPECT_EQ(c.orientation(vertices, bounds), "");
    }
    // rfind with position 0 can match only at the start, so this asks whether the name begins with
    // the prefix. A new case named that way gets the needle check as well.
    if (std::string(c.name).rfind(syringePrefix, 0) == 0) {
        // Largest distance from the z axis within 1 unit of each end. A needle radius of 0.1
        // against a plunger of 0.6 passes as 0.3 < 0.6; a syringe pointing the other way fails.
        float needle = sliceRadius(vertices, 2, bounds.min.z, bounds.min.z + 1.0f);
        float plunger = sliceRadius(vertices, 2, bounds.max.z - 1.0f, bounds.max.z);
        EXPECT_LT(needle * 3.0f, plunger) << "the needle must point to -z";
    }
}

TEST_P(ModelContract, EveryMeshHasADiffuseAndANormalMapBesideTheModel) {
    std::filesystem::path dir = std::filesystem::path(GetParam().path).parent_path();
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMaterial* mat = scene->mMaterials[scene->mMeshes[m]->mMaterialIndex];
        for (aiTextureType type : {aiTextureType_DIFFUSE, aiTextureType_NORMALS}) {
            unsigned count = aiGetMaterialTextureCount(mat, type);
            EXPECT_GE(count, 1u) << "mesh " << scene->mMeshes[m]->mName.C_Str() << " texture type "
                                 << type;
            for (unsigned i = 0; i < count; ++i) {
                aiString path;
                ASSERT_EQ(aiGetMaterialTexture(mat, type, i, &path), aiReturn_SUCCESS);
                std::string file = path.C_Str();
                // This check also supports the next one: joining a directory with an absolute path
                // drops the directory, so such a texture could be found on one machine and be
                // absent on another.
                EXPECT_EQ(file.find_first_of("/\\"), std::string::npos)
                    << file << " is not a plain file name";
                EXPECT_TRUE(std::filesystem::is_regular_file(dir / file)) << (dir / file);
            }
        }
    }
}

TEST_P(ModelContract, SkinnedVerticesHaveAtMostFourWeightsSummingToOne) {
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        if (mesh->mNumBones == 0)
            continue;
        // Vertex ids count from 0 within each mesh, so both tallies are made anew per mesh. The
        // bones are the outer loop because the weights are stored with them.
        std::vector<int> count(mesh->mNumVertices, 0);
        std::vector<float> sum(mesh->mNumVertices, 0.0f);
        for (unsigned b = 0; b < mesh->mNumBones; ++b)
            for (unsigned w = 0; w < mesh->mBones[b]->mNumWeights; ++w) {
                const aiVertexWeight& vw = mesh->mBones[b]->mWeights[w];
                // A zero weight does not move the vertex, so it does not use up one of the four
                // places. Weights of 0.5, 0.3, 0.2, 0 and 0 count as three.
                if (vw.mWeight == 0.0f)
                    continue;
                ++count[vw.mVertexId];
                sum[vw.mVertexId] += vw.mWeight;
            }
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            ASSERT_LE(count[v], 4) << mesh->mName.C_Str() << " vertex " << v;
            // This also catches a vertex of a skinned mesh that no bone holds: its sum stays 0.
            ASSERT_NEAR(sum[v], 1.0f, 0.01f) << mesh->mName.C_Str() << " vertex " << v;
        }
    }
}

TEST_P(ModelContract, AnimationZeroMovesBonesAsTheGameNeeds) {
    const ModelCase& c = GetParam();
    if (c.animation == Anim::none) {
        EXPECT_EQ(scene->mNumAnimations, 0u) << "a static model must not carry an animation";
        return;
    }
    ASSERT_GT(scene->mNumAnimations, 0u);
    const aiAnimation* anim = scene->mAnimations[0];
    double ticksPerSecond = anim->mTicksPerSecond != 0.0 ? anim->mTicksPerSecond : 25.0;
    // A duration of 30 ticks with no rate in the file is 30 / 25 = 1.2 s, inside the range of 0.75
    // to 1.25 s that a loop may have.
    double seconds = anim->mDuration / ticksPerSecond;
    if (c.animation == Anim::crossbowReload) {
        EXPECT_GT(seconds, 1.0) << "the game sets the reload time up to 1 s inclusive";
    } else {
        EXPECT_NEAR(seconds, 1.0, 0.25);
    }

    // Only bones move vertices in the game: animation 0 must drive bones that skin the meshes.
    std::set<std::string> bones;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        for (unsigned b = 0; b < scene->mMeshes[m]->mNumBones; ++b)
            bones.insert(scene->mMeshes[m]->mBones[b]->mName.C_Str());
    int driven = 0;
    // Channels may also drive nodes that are not bones. Those do not count here, since such a
    // channel does not by itself carry weights on any vertex.
    for (unsigned ch = 0; ch < anim->mNumChannels; ++ch)
        driven += bones.count(anim->mChannels[ch]->mNodeName.C_Str()) ? 1 : 0;
    EXPECT_GT(driven, 0);

    // Posed through the bones, the model keeps its size and place along its longest axis (an axis
    // or unit-scale fault hidden in the skeleton would turn or blow it up), while something moves.
    glm::vec3 size = bounds.size();
    // Picks the axis with the greatest extent; on a tie x goes before y and y before z. A person
    // of size (1.0, 2.35, 0.5) gives axis 1.
    int longest = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    for (double t : {0.0, 0.25, 0.5, 0.99}) {
        Bounds b = boundsOf(posedVertices(*scene, t));
        // For an extent of 2.35 the posed one must stay between 1.645 and 3.29. A skeleton in
        // centimetres against a mesh in metres misses this by a factor of 100.
        EXPECT_GT(b.size()[longest], 0.7f * size[longest])
            << "axis " << longest << " at " << t << " s";
        EXPECT_LT(b.size()[longest], 1.4f * size[longest])
            << "axis " << longest << " at " << t << " s";
        // Half the length of the difference between the min + max sums is the distance between the
        // two box centres. It may reach up to half the longest extent.
        EXPECT_LT(glm::length((b.min + b.max) - (bounds.min + bounds.max)) / 2,
                  0.5f * size[longest])
            << "centre moved at " << t << " s";
    }
    // Both calls list the vertices in the same order, so equal indices compare one vertex at two
    // instants. The limit is 2% of the raw box's diagonal, so it scales with the model's units.
    std::vector<glm::vec3> early = posedVertices(*scene, 0.0), later = posedVertices(*scene, 0.5);
    float moved = 0.0f;
    for (size_t i = 0; i < early.size(); ++i)
        moved = std::max(moved, glm::length(early[i] - later[i]));
    EXPECT_GT(moved, 0.02f * glm::length(bounds.size())) << "animation 0 moves no vertex";
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// from one another. "syringe white" becomes "syringe_white".
INSTANTIATE_TEST_SUITE_P(Models, ModelContract, ::testing::ValuesIn(modelCases()),
                         [](const ::testing::TestParamInfo<ModelCase>& model) {
                             std::string name = model.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// ---------------------------------------------------------------- the level model

struct KeepClear {
    const char* what;
    // A glm::vec2 names its second part y, but here it holds world z. Code using it must therefore
    // compare centre.y with the z of a mesh.
    glm::vec2 centre; // world x, z
    // The area is a square reaching this far each way: the platform at (50, -170) with 24 covers x
    // 26 to 74 and z -194 to -146.
    float halfSize;
};

// The level is drawn at (0, -1, 0): model y 0 is the ground top, model x/z are world x/z.
const std::vector<KeepClear> keepClear = {
    {"enemy spawn", {-40, -21}, 6}, {"enemy spawn", {74, 21}, 6},  {"enemy spawn", {102, -178}, 6},
    {"enemy spawn", {49, -210}, 6}, {"item spawn", {24, -115}, 4}, {"item spawn", {53, -106}, 4},
    {"item spawn", {68, -27}, 4},   {"item spawn", {5, -20}, 4},   {"player start", {0, 3}, 6},
    {"platform", {50, -170}, 24},   {"tree", {50, -20}, 3},        {"tree", {67, -68}, 3},
    {"tree", {70, -120}, 3},        {"tree", {-5, -84}, 3},        {"tree", {-36, -52}, 3},
    {"tree", {10, 150}, 3},         {"tree", {-5, -240}, 3},       {"tree", {-60, -187}, 3},
    {"tree", {97, -206}, 3},        {"tree", {131, -198}, 3},      {"tree", {-40, -131}, 3},
};

class WorldModel : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = importer.ReadFile("Resources/models/world/world.fbx", gameImportFlags);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    }
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
};

TEST_F(WorldModel, StaysOnTheSlabsAboveTheGroundTop) {
    Bounds b = boundsOf(rawVertices(*scene));
    EXPECT_GE(b.min.x, -250.0f);
    EXPECT_LE(b.max.x, 750.0f);
    EXPECT_GE(b.min.z, -250.0f);
    EXPECT_LE(b.max.z, 250.0f);
    // Leaves a hundredth of a unit for rounding, as the model's y 0 is the ground top.
    EXPECT_GE(b.min.y, -0.01f) << "nothing may poke out under the slabs";
    EXPECT_LE(b.max.y, 40.0f);
}

TEST_F(WorldModel, OneFenceMeshEnclosesEveryPlaceOfPlay) {
    Bounds fence;
    int fences = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        // The whole name must match, and the count below must be exactly 1, so a fence that is
        // renamed or split into several meshes of this name fails.
        if (std::string(mesh->mName.C_Str()) != "fence")
            continue;
        ++fences;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v)
            fence.add(toGlm(mesh->mVertices[v]));
    }
    ASSERT_EQ(fences, 1);
    for (const KeepClear& k : keepClear) {
        // Compares bounding boxes with 2 units to spare. Given the places above, the fence has to
        // reach past x -65 and 136 and past z -245 and 155. A place further out needs a larger
        // fence.
        EXPECT_GT(k.centre.x - k.halfSize, fence.min.x + 2.0f) << k.what;
        EXPECT_LT(k.centre.x + k.halfSize, fence.max.x - 2.0f) << k.what;
        EXPECT_GT(k.centre.y - k.halfSize, fence.min.z + 2.0f) << k.what;
        EXPECT_LT(k.centre.y + k.halfSize, fence.max.z - 2.0f) << k.what;
    }
}

TEST_F(WorldModel, LeavesSpawnPointsPlayerStartTreesAndPlatformFree) {
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            Bounds tri;
            for (unsigned i = 0; i < mesh->mFaces[f].mNumIndices; ++i)
                tri.add(toGlm(mesh->mVertices[mesh->mFaces[f].mIndices[i]]));
            for (const KeepClear& k : keepClear) {
                // Tests the triangle's x/z box against the square. This is stricter than exact
                // overlap: a long diagonal triangle can fail although it only passes by. Height is
                // ignored, so things overhead count too, while merely touching the edge is
                // allowed.
                bool overlaps =
                    tri.max.x > k.centre.x - k.halfSize && tri.min.x < k.centre.x + k.halfSize &&
                    tri.max.z > k.centre.y - k.halfSize && tri.min.z < k.centre.y + k.halfSize;
                ASSERT_FALSE(overlaps) << mesh->mName.C_Str() << " covers the " << k.what << " at "
                                       << k.centre.x << ", " << k.centre.y;
            }
        }
    }
}

// ---------------------------------------------------------------- texture files

struct PngHeader {
    uint32_t width = 0, height = 0;
    // 0 stands for a colour type that readPngHeader() does not accept.
    int channels = 0;
};

uint32_t bigEndian(const unsigned char* p) {
    // Each byte is widened before the shift, because a byte of 128 or more shifted by 24 would not
    // fit a signed int. The bytes 0, 0, 4, 0 give 1024.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool readPngHeader(const std::filesystem::path& file, PngHeader& out) {
    std::ifstream in(file, std::ios::binary);
    // A PNG begins with an 8-byte signature, then the IHDR chunk: 4 bytes of length, 4 of type,
    // width at 16, height at 20, bit depth at 24 and colour type at 25. Hence 26 bytes, and a
    // shorter file fails to read.
    unsigned char head[26] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
        return false;
    out.width = bigEndian(head + 16);
    out.height = bigEndian(head + 20);
    // Maps grey to 1 channel, RGB to 3 and RGBA to 4. Palette images and grey with alpha are not
    // listed, so they come out as 0 and the test reports them.
    const std::map<int, int> channelsByColourType = {{0, 1}, {2, 3}, {6, 4}};
    auto it = channelsByColourType.find(head[25]);
    out.channels = it == channelsByColourType.end() ? 0 : it->second;
    return head[24] == 8; // 8 bits per channel
}

TEST(ModelTextures, ArePowerOfTwoPngsWithOneThreeOrFourChannels) {
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Resources/models")) {
        if (entry.path().extension() != ".png")
            continue;
        ++seen;
        PngHeader png;
        ASSERT_TRUE(readPngHeader(entry.path(), png)) << entry.path();
        EXPECT_NE(png.channels, 0) << entry.path();
        // A power of two shares no bit with the number below it: 512 & 511 is 0, but 768 & 767 is
        // 512. Zero would pass that test as well, so it is ruled out first.
        EXPECT_TRUE(png.width && (png.width & (png.width - 1)) == 0) << entry.path();
        EXPECT_TRUE(png.height && (png.height & (png.height - 1)) == 0) << entry.path();
    }
    // Without this, a directory tree holding no .png file would pass with nothing checked.
    EXPECT_GT(seen, 0);
}

} // namespace
