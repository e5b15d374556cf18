// Model upload: the meshes of a model read already, with their textures, and the per-model
// texture cache.
#include "render/model.hpp"

#include "platform/diagnostics.hpp"
#include "render/shared_textures.hpp"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

// Builds a model on the GPU from a source read beforehand, or from a path that is read first. The
// main constructor takes over the importer, scene and skeleton, then gathers the textures of each
// mesh's material and uploads the mesh with them. collectTextures answers repeated paths from the
// model's own cache; for new ones textureFor gets a GL name from the shared store or from a
// texture this model owns. Meshes and cache hold plain copies of those names, so the owning store
// must outlive their use.
Model::Model(const std::string& path) : Model(readModelSource(path)) {}

Model::Model(ModelSource source, SharedTextures* shared)
    : importer(std::move(source.importer)), shared_(shared) {
    // A failed import leaves the object usable but without meshes, so drawing it does nothing for
    // geometry.
    if (source.scene == nullptr) {
        diagnose("[ERROR] Assimp: " + source.error);
        return;
    }
    scene = source.scene;
    directory = source.directory;
    // The cast limits the assignment to the Skeleton base, leaving the model's other members
    // alone.
    static_cast<Skeleton&>(*this) = std::move(source.skeleton);
    for (const MeshData& data : source.meshes) {
        // A material index the scene does not have gives a mesh without textures.
        const aiMesh& mesh = *data.source;
        const aiMaterial* material = mesh.mMaterialIndex < scene->mNumMaterials
                                         ? scene->mMaterials[mesh.mMaterialIndex]
                                         : nullptr;
        std::vector<Texture> textures = collectTextures(
            materialTexturePaths(material, aiTextureType_DIFFUSE), "texture_diffuse", source);
        std::vector<Texture> normalMaps = collectTextures(
            materialTexturePaths(material, aiTextureType_NORMALS), "texture_normal", source);
        // Copied rather than moved, because normalMaps is tested again below.
        textures.insert(textures.end(), normalMaps.begin(), normalMaps.end());
        meshes.emplace_back(data.vertices, data.indices, std::move(textures), data.name,
                            data.closed);
        normalMapped = normalMapped || !normalMaps.empty();
    }
    // Moved only after the loop, which reads the vertices and indices from source.meshes.
    geometry.meshes = std::move(source.meshes);
    bounds = source.bounds;
}

// Defined where the importer's type is complete.
Model::~Model() = default;

// Returns one texture per path, in order. If two materials name the same file, the first call
// uploads it and caches the entry, and the second copies that entry without another upload.
std::vector<Texture> Model::collectTextures(const std::vector<std::string>& paths,
                                            const std::string& typeName,
                                            const ModelSource& source) {
    std::vector<Texture> result;
    for (const std::string& path : paths) {
        bool cached = false;
        for (const Texture& loaded : loadedTextures) {
            if (loaded.path == path) {
                result.push_back(loaded);
                cached = true;
                break;
            }
        }
        if (cached) {
            continue;
        }
        Texture texture{textureFor(directory + '/' + path, source), typeName, path};
        result.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return result;
}

// An image decoded ahead is found under the full path; otherwise the pointer stays null and,
// without a shared store, loadTexture reads the file itself.
unsigned Model::textureFor(const std::string& file, const ModelSource& source) {
    const auto decoded = source.images.find(file);
    const DecodedImage* image = decoded != source.images.end() ? &decoded->second : nullptr;
    if (shared_ == nullptr) {
        ownTextures_.push_back(image != nullptr ? uploadTexture(*image, file) : loadTexture(file));
        return ownTextures_.back().get();
    }
    // Asked before texture(), because that call can add the file and the answer would then no
    // longer tell a first upload from a repeat.
    const bool uploadedBefore = shared_->contains(file);
    const SharedTextures::Entry entry = shared_->texture(file, image);
    if (uploadedBefore && !entry.decoded) {
        // The first model's upload printed the line; every model that wants the file says so.
        diagnose("Texture failed to load at path: " + file);
    }
    return entry.id;
}
