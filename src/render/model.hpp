// One model file imported with Assimp: its meshes on the GPU and their triangles on the CPU, its
// textures (cached per model), its skeleton, and the imported scene kept alive for skeletal
// animation. The GL objects go with the model, which must therefore go while the GL context
// exists.
#pragma once

#include "assets/bounding_sphere.hpp"
#include "assets/model_geometry.hpp"
#include "assets/model_source.hpp"
#include "assets/scene_import.hpp"
#include "render/mesh.hpp"
#include "render/texture.hpp"

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <vector>

class SharedTextures;

// The skeleton (channels, bones, the root's inverse) is the CPU half of the import, shared with
// tools that need no GL; the model adds the GPU meshes and their textures.
class Model : public Skeleton {
  public:
    std::string directory;
    std::vector<Texture> loadedTextures; // this model's texture cache, keyed by material path;
                                         // the names are ownTextures_' or the shelf's
    std::vector<Mesh> meshes;            // in node-walk order
    ModelGeometry geometry;              // the same meshes' vertices and indices, in that order
    const aiScene* scene = nullptr;      // owned by importer
    std::unique_ptr<Assimp::Importer> importer;
    bool normalMapped = false; // some mesh has a normal map
    BoundingSphere bounds;     // model space, around every pose of the animation

    // A file that does not import prints "[ERROR] Assimp: ..." and leaves an empty model.
    explicit Model(const std::string& path);
    // Uploads a model read already. With shared, its textures are taken from there (and the
    // shelf keeps them), so a file that other models use too is uploaded once.
    explicit Model(ModelSource source, SharedTextures* shared = nullptr);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Poses the skeleton at the drawable's own time, uploads "bones[i]" and "hasAnimations",
    // then draws every mesh (cullClosed: as Mesh::draw). The caller makes the program current
    // and unbinds the VAO after.
    void draw(const Shader& shader, float animationTime, bool cullClosed);

    // Skinning matrices of bones 0 .. boneCount-1 at the given time; empty without animation.
    std::vector<glm::mat4> computeBoneMatrices(float animationTime);
    bool hasAnimation() const;

  private:
    std::vector<Texture> collectTextures(const std::vector<std::string>& paths,
                                         const std::string& typeName, const ModelSource& source);
    unsigned textureFor(const std::string& file, const ModelSource& source);

    SharedTextures* shared_ = nullptr;   // the owner of the textures, when not this model
    std::vector<GlTexture> ownTextures_; // the textures uploaded for this model alone
};
