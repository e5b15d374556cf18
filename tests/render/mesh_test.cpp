// Mesh drawing: sampler numbering per texture kind and the cube map on the next unit.
#include "render/fixture_files.hpp"
#include "render/mesh.hpp"
#include "render/shader.hpp"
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
    glGetUniformiv(shader.program, glGetUniformLocation(shader.program, name), &unit);
    return unit;
}

} // namespace

using MeshDrawing = GlTest;

TEST_F(MeshDrawing, NumbersSamplersPerKindAndPutsTheCubeMapAfterThem) {
    const TempDir dir;
    const Shader shader(dir.write("s.vert", samplerVertex), dir.write("s.frag", samplerFragment));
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
    mesh.draw(shader);

    EXPECT_EQ(samplerUnit(shader, "texture_diffuse1"), 0);
    EXPECT_EQ(samplerUnit(shader, "texture_diffuse2"), 1);
    EXPECT_EQ(samplerUnit(shader, "texture_normal1"), 2);
    GLint cubeUnit = -1;
    glGetUniformiv(shader.program, 5, &cubeUnit);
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
