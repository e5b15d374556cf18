// Model import: the scene read by Assimp, its meshes uploaded with their textures, and the
// per-model texture cache.
#include "render/model.hpp"

#include <GL/glew.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <iostream>

namespace {

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

Model::Model(const std::string& path) : importer(std::make_unique<Assimp::Importer>()) {
    scene = importer->ReadFile(path, modelImportFlags);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 ||
        scene->mRootNode == nullptr) {
        std::cout << "[ERROR] Assimp: " << importer->GetErrorString() << std::endl;
        scene = nullptr; // an empty model: nothing to draw, nothing to animate
        return;
    }
    directory = directoryOf(path);
    for (MeshData& data : importScene(*scene, *this)) {
        // A material index the scene does not have gives a mesh without textures.
        const aiMesh& source = *data.source;
        const aiMaterial* material = source.mMaterialIndex < scene->mNumMaterials
                                         ? scene->mMaterials[source.mMaterialIndex]
                                         : nullptr;
        std::vector<Texture> textures =
            collectTextures(material, aiTextureType_DIFFUSE, "texture_diffuse");
        std::vector<Texture> normalMaps =
            collectTextures(material, aiTextureType_NORMALS, "texture_normal");
        textures.insert(textures.end(), normalMaps.begin(), normalMaps.end());
        meshes.emplace_back(std::move(data.vertices), std::move(data.indices), std::move(textures),
                            std::move(data.name));
        normalMapped = normalMapped || !normalMaps.empty();
    }
    computeBounds();
}

// The meshes delete their own vertex arrays; the textures they share are the model's.
Model::~Model() {
    for (const Texture& texture : loadedTextures) {
        glDeleteTextures(1, &texture.id);
    }
}

std::vector<Texture> Model::collectTextures(const aiMaterial* material, int type,
                                            const std::string& typeName) {
    const auto textureType = static_cast<aiTextureType>(type);
    std::vector<Texture> result;
    const unsigned count =
        material != nullptr ? aiGetMaterialTextureCount(material, textureType) : 0;
    for (unsigned i = 0; i < count; ++i) {
        aiString materialPath;
        aiGetMaterialTexture(material, textureType, i, &materialPath);
        const std::string path = materialPath.C_Str();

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
        Texture texture{loadTexture(directory + '/' + path), typeName, path};
        result.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return result;
}
