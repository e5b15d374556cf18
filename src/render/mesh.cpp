// Mesh upload into one vertex array and the texture-unit numbering its drawing relies on.
#include "render/mesh.hpp"

#include "assets/closed_surface.hpp"
#include "render/shader.hpp"

#include <GL/glew.h>

#include <cstdint>
#include <utility>

namespace {

// The scene fragment shader declares its environment cube map at this fixed location.
constexpr GLint environmentMapLocation = 5;
// Nothing is ever bound here: samplers of a kind a mesh lacks read an empty texture from it.
constexpr GLint emptyTextureUnit = 31;

const void* byteOffset(std::size_t offset) {
    // With a buffer bound, GL takes the attribute's offset into it in place of a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

void floatAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), byteOffset(offset));
}

} // namespace

Mesh::Mesh(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices,
           std::vector<Texture> meshTextures, std::string meshName)
    : Mesh(vertices, indices, std::move(meshTextures), std::move(meshName),
           isClosedSurface(vertices, indices)) {}

Mesh::Mesh(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices,
           std::vector<Texture> meshTextures, std::string meshName, bool closedSurface)
    : textures(std::move(meshTextures)), name(std::move(meshName)), closed(closedSurface),
      indexCount_(indices.size()) {
    upload(vertices, indices);
}

void Mesh::upload(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices) {
    vao_ = GlVertexArray::create();
    vbo_ = GlBuffer::create();
    ebo_ = GlBuffer::create();

    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);

    floatAttribute(0, 3, offsetof(Vertex, position));
    floatAttribute(4, 3, offsetof(Vertex, normal));
    floatAttribute(2, 2, offsetof(Vertex, texCoords));
    floatAttribute(5, 3, offsetof(Vertex, tangent));
    floatAttribute(6, 3, offsetof(Vertex, bitangent));
    glEnableVertexAttribArray(7);
    glVertexAttribIPointer(7, 4, GL_INT, sizeof(Vertex), byteOffset(offsetof(Vertex, boneIds)));
    floatAttribute(8, 4, offsetof(Vertex, boneWeights));

    glBindVertexArray(0);
}

namespace {

// A sampler keeps the unit the previous mesh gave it. Left there, it can share a unit with this
// mesh's cube map, and a 2-D and a cube sampler on one unit make GL refuse the draw; the shader
// also needs to see that the map is missing, which it does from the empty texture there.
void pointMissingSamplersAtEmptyUnit(const Shader& shader, const std::vector<Texture>& textures) {
    bool hasDiffuse = false;
    bool hasNormal = false;
    for (const Texture& texture : textures) {
        hasDiffuse = hasDiffuse || texture.type == "texture_diffuse";
        hasNormal = hasNormal || texture.type == "texture_normal";
    }
    if (!hasDiffuse) {
        shader.setInt("texture_diffuse1", emptyTextureUnit);
    }
    if (!hasNormal) {
        shader.setInt("texture_normal1", emptyTextureUnit);
    }
}

} // namespace

void Mesh::draw(const Shader& shader, bool cullClosed) const {
    pointMissingSamplersAtEmptyUnit(shader, textures);
    unsigned nextDiffuse = 1;
    unsigned nextNormal = 1;
    const auto unitCount = static_cast<GLint>(textures.size());
    for (GLint unit = 0; unit < unitCount; ++unit) {
        const Texture& texture = textures[static_cast<std::size_t>(unit)];
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        std::string number;
        if (texture.type == "texture_diffuse") {
            number = std::to_string(nextDiffuse++);
        } else if (texture.type == "texture_normal") {
            number = std::to_string(nextNormal++);
        }
        shader.setInt((texture.type + number).c_str(), unit);
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }

    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unitCount));
    glUniform1i(environmentMapLocation, unitCount);
    glBindTexture(GL_TEXTURE_CUBE_MAP, environmentMap);

    const bool cullHere = closed && cullClosed;
    if (cullHere) {
        glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(vao_.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
    if (cullHere) {
        glDisable(GL_CULL_FACE);
    }
    glActiveTexture(GL_TEXTURE0);
}
