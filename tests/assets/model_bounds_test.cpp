// A model's bounding sphere, worked out as the file is read: it holds every vertex in every pose
// its animation takes, skinned as the vertex shader skins it, also at instants between the ones
// the sphere was built from.
#include "assets/model_bounds.hpp"
#include "assets/model_source.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

glm::vec3 skinnedAt(const Vertex& vertex, const std::vector<glm::mat4>& bones) {
    const float total =
        vertex.boneWeights.x + vertex.boneWeights.y + vertex.boneWeights.z + vertex.boneWeights.w;
    if (total <= 0.0f || bones.empty()) {
        return vertex.position;
    }
    glm::mat4 skin(0.0f);
    for (int i = 0; i < maxBoneInfluences; ++i) {
        skin += bones[static_cast<std::size_t>(vertex.boneIds[i])] * vertex.boneWeights[i];
    }
    return glm::vec3(skin / total * glm::vec4(vertex.position, 1.0f));
}

// How far outside the sphere the farthest vertex gets over many instants; 0 is on its surface.
float worstOvershoot(ModelSource& model, float seconds) {
    float worst = -model.bounds.radius;
    for (float time = 0.0f; time < seconds; time += 0.0137f) {
        const std::vector<glm::mat4> bones = poseSkeleton(model.scene, model.skeleton, time);
        for (const MeshData& mesh : model.meshes) {
            for (const Vertex& vertex : mesh.vertices) {
                const float distance = glm::distance(skinnedAt(vertex, bones), model.bounds.centre);
                worst = std::max(worst, distance - model.bounds.radius);
            }
        }
    }
    return worst;
}

} // namespace

TEST(ModelBounds, HoldEveryPoseOfTheGamesModels) {
    const struct {
        const char* path;
        float seconds; // the animation's length and some, or 0 for a still model
    } models[] = {
        {"Resources/models/human/man.fbx", 3.0f},
        {"Resources/models/human/woman.fbx", 3.0f},
        {"Resources/models/crossbow/crossbow.fbx", 1.5f},
        {"Resources/models/book/bookAnimated.fbx", 3.0f},
        {"Resources/models/tree/tree.fbx", 0.01f},
    };
    for (const auto& entry : models) {
        ModelSource model = readModelSource(entry.path);
        ASSERT_FALSE(model.meshes.empty()) << entry.path;
        EXPECT_GT(model.bounds.radius, 0.0f) << entry.path;
        EXPECT_LE(worstOvershoot(model, entry.seconds), 1e-5f * model.bounds.radius) << entry.path;
    }
}

TEST(ModelBounds, AnEmptyModelHasAnEmptySphere) {
    const ModelSource model = readModelSource("Resources/models/no_such_model.fbx");
    EXPECT_EQ(model.scene, nullptr);
    EXPECT_EQ(model.bounds.radius, 0.0f);
}
