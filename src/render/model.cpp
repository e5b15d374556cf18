// Model import: node walk, vertex conversion, bone weights and the per-model texture cache.
#include "render/model.hpp"

#include "render/assimp_convert.hpp"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <iostream>

namespace {

constexpr unsigned importFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                                 aiProcess_Triangulate | aiProcess_GenSmoothNormals |
                                 aiProcess_OptimizeMeshes | aiProcess_FlipUVs;
static_assert(importFlags == 0xA0004B);

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void addInfluence(Vertex& vertex, int boneIndex, float weight) {
    for (int slot = 0; slot < MaxBoneInfluences; ++slot) {
        if (vertex.boneWeights[slot] == 0.0f) {
            vertex.boneIds[slot] = boneIndex;
            vertex.boneWeights[slot] = weight;
            return;
        }
    }
    // All four slots taken: further influences are dropped, as the shader reads only four.
}

} // namespace

Model::Model(const std::string& path) : importer(std::make_unique<Assimp::Importer>()) {
    scene = importer->ReadFile(path, importFlags);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 ||
        scene->mRootNode == nullptr) {
        std::cout << "[ERROR] Assimp: " << importer->GetErrorString() << std::endl;
        scene = nullptr; // an empty model: nothing to draw, nothing to animate
        return;
    }
    aiMatrix4x4 rootInverse = scene->mRootNode->mTransformation;
    rootInverse.Inverse();
    globalInverseTransform = toGlm(rootInverse);
    directory = directoryOf(path);
    importNode(scene->mRootNode);
    for (const Mesh& mesh : meshes) {
        for (const Texture& texture : mesh.textures) {
            normalMapped = normalMapped || texture.type == "texture_normal";
        }
    }
    computeBounds();
}

Model::~Model() = default;

void Model::importNode(const aiNode* node) {
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
        meshes.push_back(buildMesh(scene->mMeshes[node->mMeshes[i]]));
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i) {
        importNode(node->mChildren[i]);
    }
    if (scene->mNumAnimations > 0) {
        const aiAnimation* animation = scene->mAnimations[0];
        for (unsigned i = 0; i < animation->mNumChannels; ++i) {
            const aiNodeAnim* channel = animation->mChannels[i];
            if (channel->mNodeName == node->mName) {
                channelByNode[node->mName.C_Str()] = channel;
            }
        }
    }
}

Mesh Model::buildMesh(const aiMesh* mesh) {
    std::vector<Vertex> vertices(mesh->mNumVertices);
    const bool hasTexCoords = mesh->HasTextureCoords(0);
    const bool hasTangents = hasTexCoords && mesh->HasTangentsAndBitangents();
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
        Vertex& vertex = vertices[i];
        vertex.position = toGlm(mesh->mVertices[i]);
        if (mesh->HasNormals()) {
            vertex.normal = toGlm(mesh->mNormals[i]);
        }
        if (hasTexCoords) {
            vertex.texCoords = {mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y};
        }
        if (hasTangents) {
            vertex.tangent = toGlm(mesh->mTangents[i]);
            vertex.bitangent = toGlm(mesh->mBitangents[i]);
        }
    }

    std::vector<unsigned> indices;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }

    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    std::vector<Texture> textures =
        collectTextures(material, aiTextureType_DIFFUSE, "texture_diffuse");
    std::vector<Texture> normalMaps =
        collectTextures(material, aiTextureType_NORMALS, "texture_normal");
    textures.insert(textures.end(), normalMaps.begin(), normalMaps.end());

    attachBoneWeights(mesh, vertices);
    return Mesh(std::move(vertices), std::move(indices), std::move(textures), mesh->mName.C_Str());
}

void Model::attachBoneWeights(const aiMesh* mesh, std::vector<Vertex>& vertices) {
    for (unsigned b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        const std::string boneName = bone->mName.C_Str();
        unsigned index = 0;
        if (const auto found = boneIndexByName.find(boneName); found != boneIndexByName.end()) {
            index = found->second;
        } else {
            index = static_cast<unsigned>(boneCount++);
            bones.emplace_back();
            boneIndexByName[boneName] = index;
        }
        bones[index].offsetMatrix = toGlm(bone->mOffsetMatrix);

        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& weight = bone->mWeights[w];
            if (weight.mVertexId < vertices.size()) {
                addInfluence(vertices[weight.mVertexId], static_cast<int>(index), weight.mWeight);
            }
        }
    }
}

std::vector<Texture> Model::collectTextures(const aiMaterial* material, int type,
                                            const std::string& typeName) {
    const auto textureType = static_cast<aiTextureType>(type);
    std::vector<Texture> result;
    for (unsigned i = 0; i < aiGetMaterialTextureCount(material, textureType); ++i) {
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
