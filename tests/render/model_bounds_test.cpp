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
        std::vector<const std::vector<Vertex>*> vertexLists;
        for (const Mesh& mesh : model.meshes) {
            EXPECT_EQ(mesh.closed, isClosedSurface(mesh.vertices, mesh.indices)) << mesh.name;
            vertexLists.push_back(&mesh.vertices);
        }
        const BoundingSphere again = modelBounds(model.scene, model, vertexLists);
        EXPECT_EQ(model.bounds.centre, again.centre);
        EXPECT_EQ(model.bounds.radius, again.radius);
    }
}
