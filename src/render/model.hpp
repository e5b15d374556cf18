// One model file imported with Assimp: its meshes on the GPU, its textures (cached per model),
// its skeleton, and the imported scene kept alive for skeletal animation.
#pragma once

#include "render/bone.hpp"
#include "render/bounding_sphere.hpp"
#include "render/mesh.hpp"
#include "render/texture.hpp"

#include <glm/mat4x4.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct aiScene;
struct aiNode;
struct aiMesh;
struct aiMaterial;
struct aiNodeAnim;
namespace Assimp {
class Importer;
}

class Model {
  public:
    std::string directory;
    std::vector<Texture> loadedTextures; // this model's texture cache, keyed by material path
    std::vector<Mesh> meshes;            // in node-walk order
    const aiScene* scene = nullptr;      // owned by importer
    std::unique_ptr<Assimp::Importer> importer;
    std::unordered_map<std::string, const aiNodeAnim*> channelByNode; // of animation 0
    int boneCount = 0;
    std::vector<Bone> bones;
    std::map<std::string, unsigned> boneIndexByName;
    glm::mat4 globalInverseTransform{1.0f};
    bool normalMapped = false; // some mesh has a normal map
    BoundingSphere bounds;     // model space, around every pose of the animation

    // A file that does not import prints "[ERROR] Assimp: ..." and leaves an empty model.
    explicit Model(const std::string& path);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Poses the skeleton at the drawable's own time, uploads "bones[i]" and "hasAnimations",
    // then draws every mesh. The caller makes the program current and unbinds the VAO after.
    void draw(const Shader& shader, float animationTime);

    // Skinning matrices of bones 0 .. boneCount-1 at the given time; empty without animation.
    std::vector<glm::mat4> computeBoneMatrices(float animationTime);
    bool hasAnimation() const;

  private:
    void importNode(const aiNode* node);
    Mesh buildMesh(const aiMesh* mesh);
    void attachBoneWeights(const aiMesh* mesh, std::vector<Vertex>& vertices);
    std::vector<Texture> collectTextures(const aiMaterial* material, int type,
                                         const std::string& typeName);
    void updateNodeTransforms(float ticks, const aiNode* node, const glm::mat4& parentTransform);
    void computeBounds();
};
