// One rendered frame with the game's scene shader: drawables show up in front of the camera,
// their clocks advance, and meshes with and without normal maps draw side by side.
#include "components/drawable.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "render/fixture_files.hpp"
#include "render/model.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "render/shader.hpp"
#include "support/gl_context.hpp"

#include <array>

namespace {

// Two square walls 5 units along +x: the upper one with a normal map, the lower one without.
const char* const wallsObj = R"(mtllib walls.mtl
o mapped
v 5 0 -1
v 5 0 1
v 5 1 1
v 5 1 -1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
usemtl mapped
f 1/1 2/2 3/3 4/4
o plain
v 5 -1 -1
v 5 -1 1
v 5 0 1
v 5 0 -1
usemtl plain
f 5/1 6/2 7/3 8/4
)";

const char* const wallsMtl = R"(newmtl mapped
map_Kd light.png
norm flat.png
newmtl plain
map_Kd light.png
)";

std::array<unsigned char, 4> pixelAt(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

} // namespace

using SceneRenderer = GlTest;

TEST_F(SceneRenderer, DrawsEveryDrawableAndAdvancesTheirClocks) {
    const TempDir dir;
    dir.write("walls.mtl", wallsMtl);
    dir.writePng("light.png", 4, 4, 3);
    dir.writePng("flat.png", 4, 4, 3, {128, 128, 255}); // straight out of the surface
    Model walls(dir.write("walls.obj", wallsObj));
    ASSERT_EQ(walls.meshes.size(), 2u);
    const Shader scene("Resources/shader/vertex.shader", "Resources/shader/fragment.shader");

    entt::registry registry;
    const entt::entity player = registry.create();
    registry.emplace<Camera>(player);
    registry.emplace<Transform>(player, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    const entt::entity wall = registry.create();
    registry.emplace<Transform>(wall, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    Drawable& drawable = registry.emplace<Drawable>(wall, &walls, &scene);
    const entt::entity still = registry.create();
    registry.emplace<Transform>(still, glm::vec3(0, -100, 0), glm::quat(1, 0, 0, 0),
                                glm::vec3(1.0f));
    Drawable& held = registry.emplace<Drawable>(still, &walls, &scene);
    held.animate = false;
    held.animationTime = 0.3f;

    Renderer renderer;
    renderer.window = context_->window();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    renderFrame(renderer, registry, 0.25f);
    drawScene(renderer, registry, 0.25f);

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FLOAT_EQ(drawable.animationTime, 0.5f);
    EXPECT_FLOAT_EQ(held.animationTime, 0.3f);
    EXPECT_EQ(walls.meshes[0].environmentMap, renderer.skyboxTexture);

    // Both halves of the wall are lit alike (the normal map is flat), the background stays clear.
    const auto upper = pixelAt(400, 350);
    const auto lower = pixelAt(400, 250);
    const auto beside = pixelAt(20, 300);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_GT(upper[0], 40) << "mapped half not drawn";
    EXPECT_GT(lower[0], 40) << "plain half not drawn";
    EXPECT_NEAR(upper[0], lower[0], 3);
    EXPECT_EQ(beside[0], 0) << "background should stay clear";
}
