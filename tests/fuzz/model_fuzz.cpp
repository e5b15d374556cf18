// Fuzzing the game's own processing of a model file: Assimp reads the bytes as the game reads a
// .fbx file (Assimp's own parsing is not the game's to fix), then the game's node walk, vertex
// and bone-weight conversion, posing at a few times and the physics triangle list run on the
// scene. Every index must name a vertex and every bone id a bone.
#include "assets/scene_import.hpp"
#include "fuzz_check.hpp"
#include "physics/collision_shapes.hpp"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(data, size, modelImportFlags, "fbx");
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 ||
        scene->mRootNode == nullptr) {
        return 0;
    }
    Skeleton skeleton;
    const std::vector<MeshData> meshes = importScene(*scene, skeleton);
    FUZZ_CHECK(skeleton.bones.size() == static_cast<std::size_t>(skeleton.boneCount));
    for (const MeshData& mesh : meshes) {
        for (const unsigned index : mesh.indices) {
            FUZZ_CHECK(index < mesh.vertices.size());
        }
        for (const Vertex& vertex : mesh.vertices) {
            for (int slot = 0; slot < maxBoneInfluences; ++slot) {
                FUZZ_CHECK(vertex.boneIds[slot] >= 0 && vertex.boneIds[slot] <= skeleton.boneCount);
                FUZZ_CHECK(vertex.boneWeights[slot] == 0.0f ||
                           vertex.boneIds[slot] < skeleton.boneCount);
            }
        }
        btTriangleMesh triangles(true, true);
        appendMeshTriangles(triangles, mesh.name, mesh.vertices, mesh.indices);
    }
    for (const float seconds : {0.0f, 0.37f, 1.0f, 123.4f}) {
        const std::vector<glm::mat4> pose = poseSkeleton(scene, skeleton, seconds);
        FUZZ_CHECK(pose.empty() || pose.size() == static_cast<std::size_t>(skeleton.boneCount));
    }
    return 0;
}
