// One rendered frame with the game's scene shader: drawables show up in front of the camera,
// their clocks advance, meshes with and without normal maps draw side by side, and the program
// variants without some paths draw the same picture as the full program; what cannot show is
// not drawn.
#include "components/display_switches.hpp"
#include "components/drawable.hpp"
#include "components/game_flow.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "render/built_shader.hpp"
#include "render/model.hpp"
#include "render/renderer.hpp"
#include "render/scene_renderer.hpp"
#include "render/scene_shaders.hpp"
#include "render/shader.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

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

// Both materials share light.png and differ only in the norm line, so a difference in brightness
// between the halves can come only from the normal map path.
const char* const wallsMtl = R"(newmtl mapped
map_Kd light.png
norm flat.png
newmtl plain
map_Kd light.png
)";

// Window coordinates start at the bottom left, so a larger y is higher in the picture.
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
    // An assertion that stops the test, because meshes[0] is indexed further down.
    ASSERT_EQ(walls.meshes.size(), 2u);
    const Shader scene =
        builtShader("Resources/shader/vertex.shader", "Resources/shader/fragment.shader");

    ecs::registry registry;
    const ecs::entity player = registry.create();
    registry.emplace<Camera>(player);
    registry.emplace<Transform>(player, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    const ecs::entity wall = registry.create();
    registry.emplace<Transform>(wall, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    Drawable& drawable = registry.emplace<Drawable>(wall, &walls, &scene);
    // A second drawable sharing the model and program, 100 units below the camera. It stays out of
    // the sampled pixels and is there for its stopped clock.
    const ecs::entity still = registry.create();
    registry.emplace<Transform>(still, glm::vec3(0, -100, 0), glm::quat(1, 0, 0, 0),
                                glm::vec3(1.0f));
    Drawable& held = registry.emplace<Drawable>(still, &walls, &scene);
    held.animate = false;
    // A start value other than zero tells a held clock from one that was reset (0) or advanced
    // (0.55 after a single step).
    held.animationTime = 0.3f;

    Renderer renderer;
    renderer.window = context_->window();
    renderer.viewport = {800.0f, 600.0f}; // the test context's window
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Both calls get 0.25 seconds and both advance the clocks, which is why the running drawable
    // ends at 0.5 and not 0.25.
    renderFrame(renderer, registry, GameFlow{}, DisplaySwitches{}, 0.25f);
    drawScene(renderer, registry, DisplaySwitches{}, 0.25f);

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FLOAT_EQ(drawable.animationTime, 0.5f);
    EXPECT_FLOAT_EQ(held.animationTime, 0.3f);
    // Nothing in the test sets the mesh's environment map, so drawing must have handed it the
    // renderer's sky texture.
    EXPECT_EQ(walls.meshes[0].environmentMap, renderer.skyboxTexture);

    // Both halves of the wall are lit alike (the normal map is flat), the background stays clear.
    const auto upper = pixelAt(400, 350);
    // The walls meet at y = 0, level with the camera, which lands on the window's middle row, 300.
    // Row 350 therefore hits the mapped wall and row 250 the plain one, while x = 20 lies well
    // outside both.
    const auto lower = pixelAt(400, 250);
    const auto beside = pixelAt(20, 300);
    // The three pixels are already copied, so clearing here does not affect the checks below.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_GT(upper[0], 40) << "mapped half not drawn";
    EXPECT_GT(lower[0], 40) << "plain half not drawn";
    EXPECT_NEAR(upper[0], lower[0], 3);
    EXPECT_EQ(beside[0], 0) << "background should stay clear";
}

namespace {

// The size is fixed to the test window's 800 x 600. A row of RGBA is 3200 bytes, a multiple of
// every pack alignment GL allows, so the rows arrive without padding and the buffer fits exactly.
std::vector<unsigned char> framePixels() {
    std::vector<unsigned char> pixels(800 * 600 * 4);
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Compares channel by channel, alpha included. The bytes are widened to int before subtracting, so
// 10 against 200 gives 190. b must be at least as long as a, whose length sets the loop; two empty
// pictures give 0.
int largestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        largest = std::max(largest, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
    }
    return largest;
}

} // namespace

TEST_F(SceneRenderer, ProgramVariantsDrawWhatTheFullProgramDraws) {
    const TempDir dir;
    dir.write("walls.mtl", wallsMtl);
    dir.writePng("light.png", 4, 4, 3);
    dir.writePng("flat.png", 4, 4, 3, {200, 90, 180}); // tilted, so that normal mapping shows
    Model walls(dir.write("walls.obj", wallsObj));
    const char* const vertexPath = "Resources/shader/vertex.shader";
    const char* const fragmentPath = "Resources/shader/fragment.shader";
    const Shader scene = builtShader(vertexPath, fragmentPath);
    // Built from the same two files as the full program, so that the pictures can be compared at
    // all.
    const SceneShaders variants = builtVariants(scene, vertexPath, fragmentPath);

    ecs::registry registry;
    const ecs::entity player = registry.create();
    registry.emplace<Camera>(player);
    registry.emplace<Transform>(player, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    const ecs::entity wall = registry.create();
    // Turned a little towards the light, so that the lighting shows the normal map.
    registry.emplace<Transform>(wall, glm::vec3(0.0f), glm::quat(0.96f, 0.0f, -0.28f, 0.0f),
                                glm::vec3(1.0f));
    Drawable& drawable = registry.emplace<Drawable>(wall, &walls, &scene);
    // With the clock held, and a time step of 0 in the draws below, each pair of pictures shows
    // the same pose.
    drawable.animate = false;

    Renderer renderer;
    renderer.window = context_->window();
    renderer.viewport = {800.0f, 600.0f}; // the test context's window

    // The renderer receives only the raw id, so this owner has to stay alive through all the draws
    // below.
    const GlTexture sky = GlTexture::create(); // a plain blue sky to reflect and to haze towards
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.get());
    const unsigned char blue[3] = {60, 120, 230};
    // The six face targets have consecutive values, so adding the index walks through them. All
    // six need an image of the same size, or the cube map is incomplete and cannot be sampled
    // properly.
    for (GLenum face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGB, 1, 1, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, blue);
    }
    // The default minifying filter expects mipmaps. Only level 0 is uploaded here, so without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    renderer.skyboxTexture = sky.get();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);

    DisplaySwitches display;
    // Indexed [environment][normals], with false as 0 and true as 1.
    std::vector<unsigned char> fullPictures[2][2];
    for (const bool environment : {false, true}) {
        for (const bool normals : {false, true}) {
            drawable.environmentMapping = environment;
            display.normalMapping = normals;
            // Without variants the drawable's own full program draws; this is the reference
            // picture for the current pair of switches.
            renderer.sceneShaders = nullptr;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawScene(renderer, registry, display, 0.0f);
            const auto full = framePixels();

            renderer.sceneShaders = &variants;
            // Clearing matters for the comparison: with the colours left in place, a variant that
            // drew nothing would still match the full picture. The depth must go too, since the
            // same walls at equal depth would fail the default GL_LESS test.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawScene(renderer, registry, display, 0.0f);
            GLint used = 0;
            // drawScene leaves its last program current, so the query tells which one drew the
            // walls.
            glGetIntegerv(GL_CURRENT_PROGRAM, &used); // the sky's program is not set here
            const auto variant = framePixels();

            // One step out of 255 is allowed for rounding between separately compiled programs.
            // The message prints the switches as two digits, such as 10 for environment without
            // normals.
            EXPECT_LE(largestDifference(full, variant), 1) << environment << normals;
            // The full program may serve only when both paths are on; the other three combinations
            // must pick a different one.
            EXPECT_EQ(static_cast<GLuint>(used) == scene.program(), environment && normals);
            fullPictures[environment][normals] = full;
        }
    }
    // Each path shows in the picture, so the comparison above is not between empty frames.
    EXPECT_GT(largestDifference(fullPictures[0][0], fullPictures[1][0]), 20);
    // The threshold of 20 is far above the single step tolerated between programs, so a variant
    // lacking a path it needs would fail the comparison.
    EXPECT_GT(largestDifference(fullPictures[0][0], fullPictures[0][1]), 20);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneRenderer, VariantsLeaveTheirPathsOutAndServeOnlyTheSceneProgram) {
    const char* const vertexPath = "Resources/shader/vertex.shader";
    const char* const fragmentPath = "Resources/shader/fragment.shader";
    const Shader scene = builtShader(vertexPath, fragmentPath);
    const SceneShaders variants = builtVariants(scene, vertexPath, fragmentPath);

    // The two flags are environment mapping, then normal mapping. With both on there is nothing to
    // leave out, and the scene's own program comes back.
    EXPECT_EQ(variants.select(scene, true, true).program(), scene.program());
    const Shader& plain = variants.select(scene, false, false);
    const Shader& reflecting = variants.select(scene, true, false);
    const Shader& bumpy = variants.select(scene, false, true);
    EXPECT_NE(plain.program(), scene.program());
    EXPECT_NE(reflecting.program(), plain.program());
    EXPECT_NE(bumpy.program(), plain.program());
    // GL answers -1 for a name that is not an active uniform, so -1 here means the path is gone
    // from the compiled program and not merely switched off.
    EXPECT_EQ(glGetUniformLocation(plain.program(), "environment_mapping"), -1);
    EXPECT_EQ(glGetUniformLocation(plain.program(), "texture_normal1"), -1);
    // The same names must be found where the path is kept; otherwise a misspelt name would pass
    // the two checks above.
    EXPECT_NE(glGetUniformLocation(reflecting.program(), "environment_mapping"), -1);
    EXPECT_NE(glGetUniformLocation(bumpy.program(), "texture_normal1"), -1);

    // A drawable with a program of its own keeps it.
    const Shader other =
        builtShader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader");
    // Both flags are off, the case where the scene program would be exchanged, so only the
    // program's identity can keep this one.
    EXPECT_EQ(variants.select(other, false, false).program(), other.program());
}

namespace {

// Triangles that reached the rasteriser's input during the call.
GLuint trianglesDrawnBy(const std::function<void()>& draw) {
    GLuint query = 0;
    glGenQueries(1, &query);
    // This counter runs before clipping, so triangles outside the view still count once submitted.
    // A result of zero therefore means that no geometry was sent, not that it was clipped away.
    // The callback must not begin a query on the same target, as only one can be active.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    // Asking for the result waits until the GPU has finished the query, so the count is final.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

} // namespace

TEST_F(SceneRenderer, DrawablesThatCannotShowAreSkippedWhileTheirClocksRun) {
    const TempDir dir;
    dir.write("walls.mtl", wallsMtl);
    dir.writePng("light.png", 4, 4, 3);
    dir.writePng("flat.png", 4, 4, 3, {128, 128, 255});
    Model walls(dir.write("walls.obj", wallsObj)); // two quads 5 units along +x
    const Shader scene =
        builtShader("Resources/shader/vertex.shader", "Resources/shader/fragment.shader");

    ecs::registry registry;
    const ecs::entity player = registry.create();
    registry.emplace<Camera>(player); // looks along +x
    registry.emplace<Transform>(player, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    const ecs::entity wall = registry.create();
    // The model's own offset of 5 puts the walls at x = -5, behind a camera at the origin. The
    // reference is kept so that the later steps can move the same entity.
    Transform& placement = registry.emplace<Transform>(wall, glm::vec3(-10, 0, 0),
                                                       glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    Drawable& drawable = registry.emplace<Drawable>(wall, &walls, &scene);

    Renderer renderer;
    renderer.window = context_->window();
    renderer.viewport = {800.0f, 600.0f}; // the test context's window
    // Captures by reference, so each call sees the latest placement. Each call also adds 0.25 to
    // the clock, drawn or not.
    const auto drawWith = [&] { drawScene(renderer, registry, DisplaySwitches{}, 0.25f); };

    EXPECT_EQ(trianglesDrawnBy(drawWith), 0u) << "behind the camera";
    EXPECT_FLOAT_EQ(drawable.animationTime, 0.25f);
    // The walls are now near (5, 0, 30), about 80 degrees away from the view direction.
    placement.position = {0, 0, 30}; // off to the side, beyond the edge of the view
    EXPECT_EQ(trianglesDrawnBy(drawWith), 0u);
    EXPECT_FLOAT_EQ(drawable.animationTime, 0.5f);
    placement.position = {0, 0, 0};
    // Two quads, each split into two triangles. This also shows that the zeros above come from
    // skipping and not from a query that never counts.
    EXPECT_EQ(trianglesDrawnBy(drawWith), 4u) << "in view";

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
