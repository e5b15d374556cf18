// Owners of GL objects release them when they go, and only once: the owner of each kind of
// object, a program, a mesh's vertex array and buffers, a model's textures and the shelf's that
// models borrow, the sky's cube map, the text renderer's glyphs. The game relies on it to free
// everything while its context still exists.
#include "render/built_shader.hpp"
#include "render/gl_object.hpp"
#include "render/model.hpp"
#include "render/shader.hpp"
#include "render/shared_textures.hpp"
#include "render/skybox.hpp"
#include "render/text_renderer.hpp"
#include "support/gl_context.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace {

using GlOwnership = GlTest;

// Checks ownership by asking GL whether a name still denotes an object before and after its owner
// is moved, reset or destroyed. Small makers supply one object of each kind to a generic check,
// and the later tests repeat the idea on whole shaders, meshes, models, the sky and the text
// renderer. Names are copied out as plain numbers while the owner lives, because afterwards there
// is no owner left to ask.
Shader hudProgram() {
    return builtShader("Resources/shader/hudVertex.shader", "Resources/shader/hudFragment.shader");
}

Mesh triangle() {
    std::vector<Vertex> vertices(3);
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    return Mesh(vertices, {0, 1, 2}, {}, "triangle");
}

// Names from glGen* become objects when first bound; programs and stages are objects at once.
GlBuffer boundBuffer() {
    GlBuffer buffer = GlBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

GlVertexArray boundVertexArray() {
    GlVertexArray vertexArray = GlVertexArray::create();
    glBindVertexArray(vertexArray.get());
    glBindVertexArray(0);
    return vertexArray;
}

GlTexture boundTexture() {
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GlShader vertexStage() {
    return GlShader(glCreateShader(GL_VERTEX_SHADER));
}

// An object goes with its last owner only: moved-from owners hold nothing, an owner that is
// moved onto deletes what it held, and a released name is nobody's until it is adopted.
template <class Make> void expectOnlyTheLastOwnerDeletes(Make make, GLboolean (*isObject)(GLuint)) {
    using Owner = decltype(make());
    Owner first = make();
    const unsigned name = first.get();
    ASSERT_TRUE(isObject(name));
    Owner second(std::move(first));
    EXPECT_EQ(first.get(), 0u); // NOLINT(bugprone-use-after-move)
    // Assigning an empty owner makes first delete whatever it still holds. After the move that
    // must be nothing, so the object has to survive; a move that merely copied the name would fail
    // here.
    first = Owner();
    EXPECT_TRUE(isObject(name)) << "a moved-from owner deleted it";

    Owner other = make();
    const unsigned replaced = other.get();
    // The target already owns an object. The assignment has to delete that one and take over the
    // name that began in first.
    other = std::move(second);
    EXPECT_FALSE(isObject(replaced)) << "the owner moved onto kept what it held";
    EXPECT_EQ(other.get(), name);

    // After release() the owner is empty, so the assignment below has nothing to delete. The
    // released value equals name, as checked just above, which is why the remaining checks can use
    // either.
    const unsigned released = other.release();
    other = Owner();
    EXPECT_TRUE(isObject(released)) << "a released name was deleted";
    {
        // The adopting owner lives only inside this block; its destructor deletes the object
        // before the check that follows.
        const Owner adopted(released);
        EXPECT_TRUE(isObject(name));
    }
    EXPECT_FALSE(isObject(name)) << "the last owner left it";
    // Deleting a program or shader stage that is already gone raises GL_INVALID_VALUE, so a second
    // delete of those shows up here. GL silently ignores unknown buffer, texture and vertex array
    // names.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOwnership, EachKindOfObjectGoesWithItsLastOwnerOnly) {
    {
        // The block ends the trace with its kind, so a failure names one kind only. A failed
        // ASSERT inside the helper returns from the helper alone, and the remaining kinds are
        // still checked.
        SCOPED_TRACE("buffer");
        expectOnlyTheLastOwnerDeletes(boundBuffer, glIsBuffer);
    }
    {
        SCOPED_TRACE("vertex array");
        expectOnlyTheLastOwnerDeletes(boundVertexArray, glIsVertexArray);
    }
    {
        SCOPED_TRACE("texture");
        expectOnlyTheLastOwnerDeletes(boundTexture, glIsTexture);
    }
    {
        SCOPED_TRACE("program");
        expectOnlyTheLastOwnerDeletes(GlProgram::create, glIsProgram);
    }
    {
        SCOPED_TRACE("shader stage");
        expectOnlyTheLastOwnerDeletes(vertexStage, glIsShader);
    }
}

TEST_F(GlOwnership, AProgramGoesWithItsLastOwner) {
    std::optional<Shader> first(hudProgram());
    const unsigned program = first->program();
    ASSERT_TRUE(glIsProgram(program));
    // Moving out of *first leaves the optional engaged with a moved-from shader inside, so
    // first->program() can still be called, and reset() then runs that shader's destructor at a
    // chosen moment.
    std::optional<Shader> second(std::move(*first));
    EXPECT_EQ(first->program(), 0u);
    first.reset();
    EXPECT_TRUE(glIsProgram(program)) << "the moved-from shader deleted nothing";
    second.reset();
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOwnership, AMeshKeepsItsVertexArrayThroughMovesAndDeletesItOnce) {
    std::vector<Mesh> meshes;
    meshes.push_back(triangle());
    const unsigned vao = meshes.front().vertexArray();
    ASSERT_TRUE(glIsVertexArray(vao));
    // When the vector grows, it destroys the old elements after relocating them. A destructor that
    // still held the name would delete the vertex array here.
    for (int i = 0; i < 8; ++i) {
        meshes.push_back(triangle()); // the vector moves the first mesh as it grows
    }
    EXPECT_EQ(meshes.front().vertexArray(), vao);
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
    // With no names recorded, the loop below would pass without checking anything.
    ASSERT_FALSE(textures.empty());
    for (const unsigned texture : textures) {
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    }

    // Declared outside the block so that the names outlive the skybox they are read from.
    unsigned cubeMap = 0;
    unsigned cube = 0;
    {
        // Declared before the skybox that receives its address, so it is destroyed after it.
        Shader sky = builtShader("Resources/shader/skyboxVertex.shader",
                                 "Resources/shader/skyboxFragment.shader");
        const Skybox skybox(&sky);
        cubeMap = skybox.cubeMap();
        cube = skybox.vertexArray();
        ASSERT_TRUE(glIsTexture(cubeMap));
    }
    EXPECT_FALSE(glIsTexture(cubeMap));
    EXPECT_FALSE(glIsVertexArray(cube));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOwnership, ModelsBorrowTheShelfsTexturesAndTheShelfDeletesThem) {
    std::vector<unsigned> textures;
    {
        // The nested blocks separate two moments: the textures must outlive the model that
        // borrowed them and disappear when the shelf itself goes.
        SharedTextures shelf;
        {
            const Model book(readModelSource("Resources/models/book/book.fbx"), &shelf);
            for (const Texture& texture : book.loadedTextures) {
                textures.push_back(texture.id);
            }
        }
        ASSERT_FALSE(textures.empty());
        for (const unsigned texture : textures) {
            EXPECT_TRUE(glIsTexture(texture)) << "the model deleted the shelf's " << texture;
        }
    }
    for (const unsigned texture : textures) {
        EXPECT_FALSE(glIsTexture(texture)) << texture;
    }
}

TEST_F(GlOwnership, TheTextRendererDeletesItsGlyphsWhenTheyAreReplacedAndWhenItGoes) {
    Shader hud = hudProgram();
    // Built in place inside an optional, so that reset() can end its life in the middle of the
    // test.
    std::optional<TextRenderer> text(std::in_place, &hud, Viewport{800.0f, 600.0f});
    // Captures the optional by reference, so each call reads the glyphs of the font loaded last.
    const auto glyphTextures = [&text] {
        std::vector<unsigned> names;
        for (const auto& [code, glyph] : text->glyphs()) {
            names.push_back(glyph.textureId);
        }
        return names;
    };
    text->loadFont("Resources/fonts/brassline.regular.otf");
    std::vector<unsigned> glyphs = glyphTextures();
    ASSERT_EQ(glyphs.size(), 128u);
    // Capturing keeps whatever the failing load prints out of the test's own output.
    testing::internal::CaptureStdout();
    text->loadFont("Resources/fonts/missing.otf"); // leaves no glyphs, and makes no textures
    testing::internal::GetCapturedStdout();
    for (const unsigned glyph : glyphs) {
        // An ASSERT stops at the first texture left over instead of reporting up to 128 of them.
        ASSERT_FALSE(glIsTexture(glyph)) << glyph;
    }

    text->loadFont("Resources/fonts/brassline.regular.otf");
    // The names are read afresh because the second load made new textures; the earlier list no
    // longer describes what the renderer owns.
    glyphs = glyphTextures();
    ASSERT_EQ(glyphs.size(), 128u);
    text.reset();
    for (const unsigned glyph : glyphs) {
        ASSERT_FALSE(glIsTexture(glyph)) << glyph;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
