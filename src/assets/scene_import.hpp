// The CPU half of a model: what the game takes from an imported Assimp scene (meshes in its own
// vertex layout with their bone weights, the skeleton, the channels of animation 0) and the
// pose of that skeleton at a given time. No GL here, so any file Assimp reads can be tried on
// the CPU alone; Model adds the textures and the GPU meshes.
#pragma once

#include "assets/bone.hpp"
#include "assets/vertex.hpp"

#include <assimp/postprocess.h>
#include <glm/mat4x4.hpp>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct aiScene;
struct aiMesh;
struct aiNodeAnim;

// What the game asks Assimp to do to every model file it reads.
inline constexpr unsigned modelImportFlags =
    aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate |
    aiProcess_GenSmoothNormals | aiProcess_OptimizeMeshes | aiProcess_FlipUVs;
static_assert(modelImportFlags == 0xA0004B);

// One mesh of the scene, ready for upload; `source` is the scene's mesh (for its material).
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    std::string name;
    const aiMesh* source = nullptr;
    bool closed = false; // isClosedSurface, once the model source has worked it out
};

struct Skeleton {
    std::unordered_map<std::string, const aiNodeAnim*> channelByNode; // of animation 0
    int boneCount = 0;
    std::vector<Bone> bones;
    std::map<std::string, unsigned> boneIndexByName;
    glm::mat4 globalInverseTransform{1.0f};
};

// Walks the node tree from the root, depth first: the meshes in walk order with their bone
// weights (filling the skeleton's bones as they are named), the root's inverse, and for every
// node the channel of animation 0 that animates it. Whatever in the scene names something it
// does not have (a mesh index, a vertex of a face or of a bone weight) is left out.
std::vector<MeshData> importScene(const aiScene& scene, Skeleton& skeleton);

bool sceneHasAnimation(const aiScene* scene);

// Skinning matrices of bones 0 .. boneCount-1 for animation 0 at the given time in seconds;
// empty when the scene has no animation.
// Poses every bone (Bone::finalTransform) at a tick of animation 0.
void poseSkeletonAtTicks(const aiScene& scene, Skeleton& skeleton, float ticks);

std::vector<glm::mat4> poseSkeleton(const aiScene* scene, Skeleton& skeleton, float animationTime);
