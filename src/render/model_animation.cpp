// Skeletal posing of a model at a drawable's own clock, and the draw that uploads the pose.
// The bone matrices live in the shared Model, so they are recomputed before every draw.
#include "render/model.hpp"

#include "render/assimp_convert.hpp"
#include "render/keyframes.hpp"
#include "render/shader.hpp"

#include <assimp/scene.h>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

bool Model::hasAnimation() const {
    return scene != nullptr && scene->mAnimations != nullptr && scene->mNumAnimations > 0;
}

void Model::draw(const Shader& shader, float animationTime) {
    const std::vector<glm::mat4> boneMatrices = computeBoneMatrices(animationTime);
    for (std::size_t i = 0; i < boneMatrices.size(); ++i) {
        shader.setMat4(("bones[" + std::to_string(i) + "]").c_str(), boneMatrices[i]);
    }
    shader.setInt("hasAnimations", hasAnimation() ? 1 : 0);
    for (const Mesh& mesh : meshes) {
        mesh.draw(shader);
    }
}

std::vector<glm::mat4> Model::computeBoneMatrices(float animationTime) {
    if (!hasAnimation()) {
        return {};
    }
    const aiAnimation* animation = scene->mAnimations[0];
    const float ticks =
        animationTicks(animationTime, animation->mTicksPerSecond, animation->mDuration);
    updateNodeTransforms(ticks, scene->mRootNode, glm::mat4(1.0f));

    std::vector<glm::mat4> matrices;
    matrices.reserve(static_cast<std::size_t>(boneCount));
    for (int i = 0; i < boneCount; ++i) {
        matrices.push_back(bones[static_cast<std::size_t>(i)].finalTransform);
    }
    return matrices;
}

void Model::updateNodeTransforms(float ticks, const aiNode* node,
                                 const glm::mat4& parentTransform) {
    const std::string nodeName = node->mName.C_Str();
    glm::mat4 local = toGlm(node->mTransformation);

    if (const auto found = channelByNode.find(nodeName);
        found != channelByNode.end() && found->second != nullptr) {
        const aiNodeAnim* channel = found->second;
        const glm::vec3 scaling = interpolateVector(ticks, channel->mScalingKeys,
                                                    channel->mNumScalingKeys, glm::vec3(1.0f));
        const glm::vec3 translation = interpolateVector(ticks, channel->mPositionKeys,
                                                        channel->mNumPositionKeys, glm::vec3(0.0f));
        const glm::mat4 rotation = glm::mat4_cast(interpolateRotation(ticks, channel));
        local = glm::translate(glm::mat4(1.0f), translation) * rotation *
                glm::scale(glm::mat4(1.0f), scaling);
    }

    const glm::mat4 global = parentTransform * local;
    if (const auto bone = boneIndexByName.find(nodeName); bone != boneIndexByName.end()) {
        Bone& target = bones[bone->second];
        target.finalTransform = globalInverseTransform * global * target.offsetMatrix;
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i) {
        updateNodeTransforms(ticks, node->mChildren[i], global);
    }
}
