// A model's bounding sphere and its meshes' closed flags, worked out as the file is read, match
// the uploaded meshes.
#include "assets/closed_surface.hpp"
#include "assets/model_bounds.hpp"
#include "render/model.hpp"
#include "support/gl_context.hpp"

using ModelBounds = GlTest;

// The sphere and the closed flags are worked out while the file is read, before the meshes are
// uploaded: they must be what the uploaded meshes give.
TEST_F(ModelBounds, WorkedOutWhileReadingTheyMatchTheUploadedMeshes) {
    for (const char* path :
         {"Resources/models/human/man.fbx", "Resources/models/book/bookAnimated.fbx",
          "Resources/models/world/world.fbx", "Resources/models/syringe/syringe_blue.fbx"}) {
        SCOPED_TRACE(path);
        Model model(path);
        ASSERT_FALSE(model.meshes.empty());
        ASSERT_EQ(model.geometry.meshes.size(), model.meshes.size());
        std::vector<const std::vector<Vertex>*> vertexLists;
        for (std::size_t i = 0; i < model.meshes.size(); ++i) {
            const MeshData& uploaded = model.geometry.meshes[i];
            EXPECT_EQ(model.meshes[i].closed, isClosedSurface(uploaded.vertices, uploaded.indices))
                << uploaded.name;
            vertexLists.push_back(&uploaded.vertices);
        }
        const BoundingSphere again = modelBounds(model.scene, model, vertexLists);
        EXPECT_EQ(model.bounds.centre, again.centre);
        EXPECT_EQ(model.bounds.radius, again.radius);
    }
}
