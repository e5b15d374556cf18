// Mesh drawing: sampler numbering per texture kind, the cube map on the next unit, and back-face
// culling of closed meshes whatever F2 says.
#include "components/display_switches.hpp"
#include "render/built_shader.hpp"
#include "render/mesh.hpp"
#include "render/scene_renderer.hpp"
#include "render/shader.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

namespace {

const char* const samplerVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
)";

const char* const samplerFragment = R"(#version 430 core
uniform sampler2D texture_diffuse1;
uniform sampler2D texture_diffuse2;
uniform sampler2D texture_normal1;
layout(location = 5) uniform samplerCube environmentMap;
out vec4 fragColor;
void main() {
    fragColor = texture(texture_diffuse1, vec2(0.5)) + texture(texture_diffuse2, vec2(0.5)) +
                texture(texture_normal1, vec2(0.5)) + texture(environmentMap, vec3(1.0));
}
)";

GLint samplerUnit(const Shader& shader, const char* name) {
    GLint unit = -1;
    glGetUniformiv(shader.program(), glGetUniformLocation(shader.program(), name), &unit);
    return unit;
}

} // namespace

using MeshDrawing = GlTest;

TEST_F(MeshDrawing, NumbersSamplersPerKindAndPutsTheCubeMapAfterThem) {
    const TempDir dir;
    const Shader shader =
        builtShader(dir.write("s.vert", samplerVertex), dir.write("s.frag", samplerFragment));
    GLuint names[4] = {};
    glGenTextures(4, names);
    std::vector<Vertex> vertices(3);
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    Mesh mesh(vertices, {0, 1, 2},
              {{names[0], "texture_diffuse", "a.png"},
               {names[1], "texture_diffuse", "b.png"},
               {names[2], "texture_normal", "n.png"}},
              "quad");
    mesh.environmentMap = names[3];

    shader.use();
    mesh.draw(shader, true);

    EXPECT_EQ(samplerUnit(shader, "texture_diffuse1"), 0);
    EXPECT_EQ(samplerUnit(shader, "texture_diffuse2"), 1);
    EXPECT_EQ(samplerUnit(shader, "texture_normal1"), 2);
    GLint cubeUnit = -1;
    glGetUniformiv(shader.program(), 5, &cubeUnit);
    EXPECT_EQ(cubeUnit, 3);

    GLint bound = 0;
    glActiveTexture(GL_TEXTURE2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), names[2]);
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), names[3]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

namespace {

// Eye space (right-handed, looking along -z) to clip space, as a projection turns it: z flips.
const char* const flatVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position.xy, -position.z, 1.0); }
)";

// White, whatever the textures; the cube-map sampler is there because meshes always set it.
const char* const flatFragment = R"(#version 430 core
layout(location = 5) uniform samplerCube environmentMap;
out vec4 fragColor;
void main() { fragColor = vec4(1.0) + 0.0 * texture(environmentMap, vec3(1.0)); }
)";

// A box around the viewer, wound counter-clockwise seen from outside. Its near face lies in
// front of the near plane and is clipped away, so what remains on screen is its far face, seen
// from inside: a back face.
Mesh enclosingBox() {
    const glm::vec3 low{-2.0f, -2.0f, -0.5f};
    const glm::vec3 high{2.0f, 2.0f, 2.0f};
    const glm::vec3 corners[8] = {
        {low.x, low.y, low.z},    {high.x, low.y, low.z},  {high.x, high.y, low.z},
        {low.x, high.y, low.z},   {low.x, low.y, high.z},  {high.x, low.y, high.z},
        {high.x, high.y, high.z}, {low.x, high.y, high.z},
    };
    std::vector<Vertex> vertices;
    for (const glm::vec3& corner : corners) {
        vertices.push_back(Vertex{.position = corner});
    }
    return Mesh(vertices, {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                           3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5},
                {}, "box");
}

float litFraction() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(viewport[2] * viewport[3]) * 4);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::size_t lit = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        lit += pixels[i] > 128 ? 1U : 0U;
    }
    return static_cast<float>(lit) / static_cast<float>(pixels.size() / 4);
}

} // namespace

TEST_F(MeshDrawing, ClosedMeshesLoseTheirBackFacesEvenWithCullingSwitchedOff) {
    const TempDir dir;
    const Shader shader =
        builtShader(dir.write("f.vert", flatVertex), dir.write("f.frag", flatFragment));
    const Mesh box = enclosingBox();
    ASSERT_TRUE(box.closed);
    std::vector<Vertex> quad(4);
    quad[1].position = {1, 0, 0};
    quad[2].position = {1, 1, 0};
    quad[3].position = {0, 1, 0};
    const Mesh backFacingQuad(quad, {0, 2, 1, 0, 3, 2}, {}, "quad"); // clockwise on screen
    ASSERT_FALSE(backFacingQuad.closed);

    // The switches as the keys set them; the scene draws meshes with cullClosedMeshes of them.
    DisplaySwitches display;
    glDisable(GL_DEPTH_TEST);
    shader.use();

    glClear(GL_COLOR_BUFFER_BIT);
    box.draw(shader, cullClosedMeshes(display));
    EXPECT_EQ(litFraction(), 0.0f) << "from inside, a closed box shows only back faces";
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "culling is switched off again after the mesh";

    glClear(GL_COLOR_BUFFER_BIT);
    backFacingQuad.draw(shader, cullClosedMeshes(display));
    EXPECT_NEAR(litFraction(), 0.25f, 0.01f) << "open meshes stay two-sided";

    display.cullFaces = true; // F2 on: every mesh is culled, and culling stays on after the draw
    glEnable(GL_CULL_FACE);
    glClear(GL_COLOR_BUFFER_BIT);
    box.draw(shader, cullClosedMeshes(display));
    backFacingQuad.draw(shader, cullClosedMeshes(display));
    EXPECT_EQ(litFraction(), 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDisable(GL_CULL_FACE);
    display.cullFaces = false;

    display.wireframe = true; // F1 shows every edge, as without culling
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glClear(GL_COLOR_BUFFER_BIT);
    box.draw(shader, cullClosedMeshes(display));
    EXPECT_GT(litFraction(), 0.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    glClear(GL_COLOR_BUFFER_BIT);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
