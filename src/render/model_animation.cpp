// Skeletal posing of a model at a drawable's own clock, and the draw that uploads the pose.
// The bone matrices live in the shared Model, so they are recomputed before every draw.
#include "render/model.hpp"

#include "render/shader.hpp"

#include <string>

bool Model::hasAnimation() const {
    return sceneHasAnimation(scene);
}

void Model::draw(const Shader& shader, float animationTime, bool cullClosed) {
    const std::vector<glm::mat4> boneMatrices = computeBoneMatrices(animationTime);
    for (std::size_t i = 0; i < boneMatrices.size(); ++i) {
        shader.setMat4(("bones[" + std::to_string(i) + "]").c_str(), boneMatrices[i]);
    }
    shader.setInt("hasAnimations", hasAnimation() ? 1 : 0);
    for (const Mesh& mesh : meshes) {
        mesh.draw(shader, cullClosed);
    }
}

std::vector<glm::mat4> Model::computeBoneMatrices(float animationTime) {
    return poseSkeleton(scene, *this, animationTime);
}
