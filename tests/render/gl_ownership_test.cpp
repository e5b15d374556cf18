// Owners of GL objects release them when they go, and only once: a program, a mesh's vertex
// array and buffers, a model's textures, the sky's cube map. The game relies on it to free
// everything while its context still exists.
#include "render/model.hpp"
#include "render/shader.hpp"
#include "render/skybox.hpp"
#include "support/gl_context.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace {

using GlOwnership = GlTest;

Shader hudProgram() {
    return Shader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader");
}

Mesh triangle() {
    std::vector<Vertex> vertices(3);
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    return Mesh(vertices, {0, 1, 2}, {}, "triangle");
}

TEST_F(GlOwnership, AProgramGoesWithItsLastOwner) {
    std::optional<Shader> first(hudProgram());
    const unsigned program = first->program;
    ASSERT_TRUE(glIsProgram(program));
    std::optional<Shader> second(std::move(*first));
    EXPECT_EQ(first->program, 0u);
    first.reset();
    EXPECT_TRUE(glIsProgram(program)) << "the moved-from shader deleted nothing";
    second.reset();
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOwnership, AMeshKeepsItsVertexArrayThroughMovesAndDeletesItOnce) {
    std::vector<Mesh> meshes;
    meshes.push_back(triangle());
    const unsigned vao = meshes.front().vao;
    ASSERT_TRUE(glIsVertexArray(vao));
    for (int i = 0; i < 8; ++i) {
        meshes.push_back(triangle()); // the vector moves the first mesh as it grows
    }
    EXPECT_EQ(meshes.front().vao, vao);
    EXPECT_TRUE(glIsVertexArray(vao));
    meshes.clear();
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOwnership, AModelDeletesItsTexturesAndTheSkyItsCubeMap) {
    std::vector<unsigned> textures;
    {
        const Model book("Resources/models/book/book.fbx");
        for (const Texture& texture : book.loadedTextures) {
            textures.push_back(texture.id);
        }
    }
    ASSERT_FALSE(textures.empty());
    for (const unsigned texture : textures) {
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    }

    unsigned cubeMap = 0;
    unsigned cube = 0;
    {
        Shader sky("Resources/shader/skyboxVertex.shader",
                   "Resources/shader/skyboxFragment.shader");
        const Skybox skybox(&sky);
        cubeMap = skybox.cubemapTexture;
        cube = skybox.vao;
        ASSERT_TRUE(glIsTexture(cubeMap));
    }
    EXPECT_FALSE(glIsTexture(cubeMap));
    EXPECT_FALSE(glIsVertexArray(cube));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
