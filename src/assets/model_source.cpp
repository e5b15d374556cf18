// Importing a model file and decoding its textures, off the GL thread.
#include "assets/model_source.hpp"

#include "assets/closed_surface.hpp"
#include "assets/model_bounds.hpp"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

namespace {

std::string directoryOf(const std::string& path) {
    // Only '/' separates here: "models/fox/fox.obj" gives "models/fox", a bare "fox.obj" gives
    // ".", and "/fox.obj" gives an empty string, so that directory + '/' + name still starts at
    // the root.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

// These four are defined here, where Assimp::Importer is a complete type; the header only declares
// it, and unique_ptr cannot delete an incomplete type.
ModelSource::ModelSource() = default;
ModelSource::~ModelSource() = default;
// Moving hands over the pointer to the importer and leaves the scene where it is, so scene,
// MeshData::source and the skeleton's channels still point into it afterwards.
ModelSource::ModelSource(ModelSource&& other) noexcept = default;
ModelSource& ModelSource::operator=(ModelSource&& other) noexcept = default;

std::vector<std::string> materialTexturePaths(const aiMaterial* material, int type) {
    const auto textureType = static_cast<aiTextureType>(type);
    std::vector<std::string> paths;
    // A null material counts as naming no textures, which readModelSource relies on for a mesh
    // whose material index is out of range.
    const unsigned count =
        material != nullptr ? aiGetMaterialTextureCount(material, textureType) : 0;
    for (unsigned i = 0; i < count; ++i) {
        aiString materialPath;
        aiGetMaterialTexture(material, textureType, i, &materialPath);
        paths.emplace_back(materialPath.C_Str());
    }
    return paths;
}

ModelSource readModelSource(const std::string& path, std::set<std::string>* decodedBefore) {
    ModelSource source;
    source.importer = std::make_unique<Assimp::Importer>();
    const aiScene* scene = source.importer->ReadFile(path, modelImportFlags);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 ||
        scene->mRootNode == nullptr) {
        source.error = source.importer->GetErrorString();
        return source; // an empty model: nothing to draw, nothing to animate
    }
    source.scene = scene;
    source.directory = directoryOf(path);
    source.meshes = importScene(*scene, source.skeleton);
    std::vector<const std::vector<Vertex>*> vertexLists;
    for (MeshData& data : source.meshes) {
        data.closed = isClosedSurface(data.vertices, data.indices);
        // These pointers stay good because source.meshes neither grows nor moves before
        // modelBounds has read them.
        vertexLists.push_back(&data.vertices);
    }
    source.bounds = modelBounds(scene, source.skeleton, vertexLists);
    for (const MeshData& data : source.meshes) {
        // A material index the scene does not have gives a mesh without textures.
        const unsigned index = data.source->mMaterialIndex;
        const aiMaterial* material =
            index < scene->mNumMaterials ? scene->mMaterials[index] : nullptr;
        for (const int type : {aiTextureType_DIFFUSE, aiTextureType_NORMALS}) {
            for (const std::string& name : materialTexturePaths(material, type)) {
                const std::string file = source.directory + '/' + name;
                // A file that two meshes of this model share is caught by the first test, one that
                // an earlier call recorded by the second. insert() tests and records in one step.
                if (source.images.contains(file) ||
                    (decodedBefore != nullptr && !decodedBefore->insert(file).second)) {
                    continue;
                }
                source.images.emplace(file, decodeTexture(readFileBytes(file)));
            }
        }
    }
    return source;
}
