// Node walk, vertex conversion, bone weights and skeletal posing of an imported scene.
#include "assets/scene_import.hpp"

#include "assets/assimp_convert.hpp"
#include "assets/keyframes.hpp"

#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// A slot is free while its weight is exactly 0, so a weight of 0 uses up no slot: the next
// influence overwrites it. With 0.7 for bone 5 and then 0.3 for bone 2, the slots end as ids (5,
// 2, 0, 0) and weights (0.7, 0.3, 0, 0).
void addInfluence(Vertex& vertex, int boneIndex, float weight) {
    for (int slot = 0; slot < maxBoneInfluences; ++slot) {
        if (vertex.boneWeights[slot] == 0.0f) {
            vertex.boneIds[slot] = boneIndex;
            vertex.boneWeights[slot] = weight;
            return;
        }
    }
    // All four slots taken: further influences are dropped, as the shader reads only four.
}

// Bones are matched by name across the meshes of the scene, so a bone that two meshes use has one
// index, and one matrix from poseSkeleton serves both.
void attachBoneWeights(const aiMesh& mesh, std::vector<Vertex>& vertices, Skeleton& skeleton) {
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone* bone = mesh.mBones[b];
        if (bone == nullptr) {
            continue;
        }
        const std::string boneName = bone->mName.C_Str();
        unsigned index = 0;
        if (const auto found = skeleton.boneIndexByName.find(boneName);
            found != skeleton.boneIndexByName.end()) {
            index = found->second;
        } else {
            // The count before the increment is the new bone's place in bones, so the two must
            // grow together: with 2 bones known, the third gets index 2 and both reach 3.
            index = static_cast<unsigned>(skeleton.boneCount++);
            skeleton.bones.emplace_back();
            skeleton.boneIndexByName[boneName] = index;
        }
        skeleton.bones[index].offsetMatrix = toGlm(bone->mOffsetMatrix);

        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& weight = bone->mWeights[w];
            if (weight.mVertexId < vertices.size()) {
                addInfluence(vertices[weight.mVertexId], static_cast<int>(index), weight.mWeight);
            }
        }
    }
}

MeshData buildMesh(const aiMesh& mesh, Skeleton& skeleton) {
    const unsigned count = mesh.mVertices != nullptr ? mesh.mNumVertices : 0;
    std::vector<Vertex> vertices(count);
    const bool hasNormals = mesh.HasNormals();
    const bool hasTexCoords = mesh.HasTextureCoords(0);
    const bool hasTangents = hasTexCoords && mesh.HasTangentsAndBitangents();
    for (unsigned i = 0; i < count; ++i) {
        Vertex& vertex = vertices[i];
        vertex.position = toGlm(mesh.mVertices[i]);
        if (hasNormals) {
            vertex.normal = toGlm(mesh.mNormals[i]);
        }
        if (hasTexCoords) {
            vertex.texCoords = {mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y};
        }
        if (hasTangents) {
            vertex.tangent = toGlm(mesh.mTangents[i]);
            vertex.bitangent = toGlm(mesh.mBitangents[i]);
        }
    }

    // A face naming a vertex the mesh does not have would make GL read past the vertex buffer.
    std::vector<unsigned> indices;
    for (unsigned f = 0; mesh.mFaces != nullptr && f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        bool named = face.mIndices != nullptr;
        for (unsigned i = 0; named && i < face.mNumIndices; ++i) {
            // One index out of range drops the whole face, since leaving out just that index would
            // shift the corners of the triangles after it. With 4 vertices, a face (1, 2, 4) goes
            // and (1, 2, 3) stays.
            named = face.mIndices[i] < count;
        }
        if (named) {
            indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
        }
    }

    // This must come before the vertices are moved into the result. The mesh pointer returned with
    // them is borrowed from the scene, so it is good only while the importer holds that scene.
    attachBoneWeights(mesh, vertices, skeleton);
    return MeshData{std::move(vertices), std::move(indices), mesh.mName.C_Str(), &mesh};
}

void importNode(const aiScene& scene, const aiNode& node, Skeleton& skeleton,
                std::vector<MeshData>& meshes) {
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const unsigned index = node.mMeshes[i];
        if (index < scene.mNumMeshes && scene.mMeshes[index] != nullptr) {
            meshes.push_back(buildMesh(*scene.mMeshes[index], skeleton));
        }
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        if (node.mChildren[i] != nullptr) {
            importNode(scene, *node.mChildren[i], skeleton, meshes);
        }
    }
    if (sceneHasAnimation(&scene)) {
        const aiAnimation& animation = *scene.mAnimations[0];
        for (unsigned i = 0; i < animation.mNumChannels; ++i) {
            const aiNodeAnim* channel = animation.mChannels[i];
            if (channel != nullptr && channel->mNodeName == node.mName) {
                // The channel still belongs to the scene, so the skeleton can be posed only while
                // the scene lives.
                skeleton.channelByNode[node.mName.C_Str()] = channel;
            }
        }
    }
}

// A parent is worked out before its children because their global matrices build on its own. Nodes
// that are not bones are walked as well, since their transforms reach the bones below them.
void updateNodeTransforms(float ticks, const aiNode& node, const glm::mat4& parentTransform,
                          Skeleton& skeleton) {
    const std::string nodeName = node.mName.C_Str();
    glm::mat4 local = toGlm(node.mTransformation);

    if (const auto found = skeleton.channelByNode.find(nodeName);
        found != skeleton.channelByNode.end() && found->second != nullptr) {
        const aiNodeAnim* channel = found->second;
        const glm::vec3 scaling = interpolateVector(ticks, channel->mScalingKeys,
                                                    channel->mNumScalingKeys, glm::vec3(1.0f));
        const glm::vec3 translation = interpolateVector(ticks, channel->mPositionKeys,
                                                        channel->mNumPositionKeys, glm::vec3(0.0f));
        const glm::mat4 rotation = glm::mat4_cast(interpolateRotation(ticks, channel));
        // The channel replaces the node's own transform rather than adding to it. Read right to
        // left: scale, rotate, move. With scale 2, no rotation and a move of 1 along x, a point at
        // x = 1 lands at 3; moving before scaling would give 4.
        local = glm::translate(glm::mat4(1.0f), translation) * rotation *
                glm::scale(glm::mat4(1.0f), scaling);
    }

    const glm::mat4 global = parentTransform * local;
    if (const auto bone = skeleton.boneIndexByName.find(nodeName);
        bone != skeleton.boneIndexByName.end()) {
        Bone& target = skeleton.bones[bone->second];
        // Right to left: the offset takes a vertex from the mesh into the bone's own space, global
        // carries it to where the bone is now, and the root's inverse takes the root's own
        // transform out. With an identity root, a bone that rests at x = 2 and is now at 5 takes a
        // vertex at 3 to 1 and then to 6.
        target.finalTransform = skeleton.globalInverseTransform * global * target.offsetMatrix;
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        if (node.mChildren[i] != nullptr) {
            updateNodeTransforms(ticks, *node.mChildren[i], global, skeleton);
        }
    }
}

} // namespace

std::vector<MeshData> importScene(const aiScene& scene, Skeleton& skeleton) {
    std::vector<MeshData> meshes;
    if (scene.mRootNode == nullptr) {
        return meshes;
    }
    // A copy, as Inverse() changes the matrix in place and the scene is const.
    aiMatrix4x4 rootInverse = scene.mRootNode->mTransformation;
    rootInverse.Inverse();
    skeleton.globalInverseTransform = toGlm(rootInverse);
    importNode(scene, *scene.mRootNode, skeleton, meshes);
    return meshes;
}

bool sceneHasAnimation(const aiScene* scene) {
    return scene != nullptr && scene->mAnimations != nullptr && scene->mNumAnimations > 0 &&
           scene->mAnimations[0] != nullptr;
}

// This needs no animation: with no channels recorded, the nodes keep the transforms the scene
// gives them and the bones are posed from those.
void poseSkeletonAtTicks(const aiScene& scene, Skeleton& skeleton, float ticks) {
    if (scene.mRootNode != nullptr) {
        updateNodeTransforms(ticks, *scene.mRootNode, glm::mat4(1.0f), skeleton);
    }
}

std::vector<glm::mat4> poseSkeleton(const aiScene* scene, Skeleton& skeleton, float animationTime) {
    if (!sceneHasAnimation(scene) || scene->mRootNode == nullptr) {
        return {};
    }
    const aiAnimation* animation = scene->mAnimations[0];
    poseSkeletonAtTicks(
        *scene, skeleton,
        animationTicks(animationTime, animation->mTicksPerSecond, animation->mDuration));

    std::vector<glm::mat4> matrices;
    matrices.reserve(static_cast<std::size_t>(skeleton.boneCount));
    for (int i = 0; i < skeleton.boneCount; ++i) {
        // Matrix i belongs to bone i, the number stored in Vertex::boneIds, so this order must
        // stay that of the indices attachBoneWeights gives out.
        matrices.push_back(skeleton.bones[static_cast<std::size_t>(i)].finalTransform);
    }
    return matrices;
}
