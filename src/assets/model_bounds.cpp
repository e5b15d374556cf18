// Sampling an animation's poses for a model's bounding sphere.
#include "assets/model_bounds.hpp"

#include <assimp/scene.h>
#include <glm/mat4x4.hpp>

#include <algorithm>

namespace {

// The vertex shader's bone array: influences of higher bones read there are clamped to its end.
constexpr int shaderBoneSlots = 100;
constexpr int samplesPerKeyInterval = 4;
constexpr unsigned minimumSamples = 64;
constexpr float marginBetweenSamples = 1.05f;

// The vertex shader's skinning: the weighted bone matrices, renormalised by the total weight;
// an unweighted vertex stays in its bind pose. Bones the program never uploads read as zero.
glm::vec3 skinned(const Vertex& vertex, const std::vector<Bone>& bones) {
    const float total =
        vertex.boneWeights.x + vertex.boneWeights.y + vertex.boneWeights.z + vertex.boneWeights.w;
    if (total <= 0.0f) {
        return vertex.position;
    }
    glm::mat4 skin(0.0f);
    for (int i = 0; i < maxBoneInfluences; ++i) {
        const int id = std::clamp(vertex.boneIds[i], 0, shaderBoneSlots - 1);
        if (static_cast<std::size_t>(id) < bones.size()) {
            skin += bones[static_cast<std::size_t>(id)].finalTransform * vertex.boneWeights[i];
        }
    }
    return glm::vec3(skin / total * glm::vec4(vertex.position, 1.0f));
}

unsigned sampleCount(const aiAnimation& animation) {
    unsigned keys = 0;
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        const aiNodeAnim& channel = *animation.mChannels[c];
        keys = std::max(
            {keys, channel.mNumPositionKeys, channel.mNumRotationKeys, channel.mNumScalingKeys});
    }
    return std::max(minimumSamples, keys * samplesPerKeyInterval);
}

} // namespace

BoundingSphere modelBounds(const aiScene* scene, Skeleton& skeleton,
                           const std::vector<const std::vector<Vertex>*>& meshes) {
    std::vector<glm::vec3> points;
    if (!sceneHasAnimation(scene)) {
        for (const std::vector<Vertex>* vertices : meshes) {
            for (const Vertex& vertex : *vertices) {
                points.push_back(vertex.position);
            }
        }
        return enclosingSphere(points);
    }

    const aiAnimation& animation = *scene->mAnimations[0];
    // The clock loops over [0, duration) ticks; a zero-length animation has only tick 0.
    const unsigned samples = animation.mDuration > 0.0 ? sampleCount(animation) : 1;
    for (unsigned k = 0; k < samples; ++k) {
        const auto ticks = static_cast<float>(animation.mDuration * k / samples);
        poseSkeletonAtTicks(*scene, skeleton, ticks);
        for (const std::vector<Vertex>* vertices : meshes) {
            for (const Vertex& vertex : *vertices) {
                points.push_back(skinned(vertex, skeleton.bones));
            }
        }
    }
    BoundingSphere bounds = enclosingSphere(points);
    bounds.radius *= marginBetweenSamples;
    return bounds;
}
