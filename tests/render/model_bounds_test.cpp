// A model's bounding sphere holds every vertex in every pose its animation takes, skinned as
// the vertex shader skins it, also at instants between the ones the sphere was built from.
#include "render/model.hpp"
#include "support/gl_context.hpp"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

glm::vec3 skinnedAt(const Vertex& vertex, const std::vector<glm::mat4>& bones) {
    const float total =
        vertex.boneWeights.x + vertex.boneWeights.y + vertex.boneWeights.z + vertex.boneWeights.w;
    if (total <= 0.0f || bones.empty()) {
        return vertex.position;
    }
    glm::mat4 skin(0.0f);
    for (int i = 0; i < MaxBoneInfluences; ++i) {
        skin += bones[static_cast<std::size_t>(vertex.boneIds[i])] * vertex.boneWeights[i];
    }
    return glm::vec3(skin / total * glm::vec4(vertex.position, 1.0f));
}

// How far outside the sphere the farthest vertex gets over many instants; 0 is on its surface.
float worstOvershoot(Model& model, float seconds) {
    float worst = -model.bounds.radius;
    for (float time = 0.0f; time < seconds; time += 0.0137f) {
        const std::vector<glm::mat4> bones = model.computeBoneMatrices(time);
        for (const Mesh& mesh : model.meshes) {
            for (const Vertex& vertex : mesh.vertices) {
                const float distance = glm::distance(skinnedAt(vertex, bones), model.bounds.centre);
                worst = std::max(worst, distance - model.bounds.radius);
            }
        }
    }
    return worst;
}

} // namespace

using ModelBounds = GlTest;

TEST_F(ModelBounds, HoldEveryPoseOfTheGamesModels) {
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
        testing::internal::CaptureStdout();
        Model model(entry.path);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(model.meshes.empty()) << entry.path;
        EXPECT_GT(model.bounds.radius, 0.0f) << entry.path;
        EXPECT_LE(worstOvershoot(model, entry.seconds), 1e-5f * model.bounds.radius) << entry.path;
    }
}

TEST_F(ModelBounds, AnEmptyModelHasAnEmptySphere) {
    testing::internal::CaptureStdout();
    Model model("Resources/models/no_such_model.fbx");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(model.bounds.radius, 0.0f);
}
