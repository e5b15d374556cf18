// One imported mesh on the GPU. Its vertex and index lists stay with the model on the CPU
// (ModelGeometry), where the physics builds collision shapes from them; the mesh keeps only how
// many indices it draws. The mesh owns its vertex array and buffers and deletes them with
// itself, so it must go while the GL context exists; moved, never copied. Its textures belong to
// the model.
#pragma once

#include "assets/vertex.hpp"
#include "render/gl_object.hpp"
#include "render/texture.hpp"

#include <cstddef>
#include <string>
#include <vector>

struct Shader;

class Mesh {
  public:
    std::vector<Texture> textures; // diffuse maps first, then normal maps
    std::string name;
    unsigned environmentMap = 0; // the sky's cube map, handed over by the scene renderer
    bool closed = false;         // the closed outer surface of a solid (closed_surface.hpp)

    Mesh(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices,
         std::vector<Texture> meshTextures, std::string meshName);
    // The same with closed worked out already (isClosedSurface of these lists).
    Mesh(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices,
         std::vector<Texture> meshTextures, std::string meshName, bool closedSurface);

    // Binds the textures (samplers "texture_diffuse1", ..., "texture_normal1", ..., the cube map
    // at uniform location 5 on the unit after them) and draws; leaves the VAO bound. With
    // cullClosed, a closed mesh is drawn with its back faces culled even while F2 leaves culling
    // off: they are hidden anyway, and a software rasteriser would shade them for nothing. The
    // scene passes false while F2 culls everything already or F1 shows every edge.
    void draw(const Shader& shader, bool cullClosed) const;

    unsigned vertexArray() const { return vao_.get(); }

  private:
    void upload(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);

    // The buffers come before the vertex array that refers to them, so they go after it.
    GlBuffer vbo_;
    GlBuffer ebo_;
    GlVertexArray vao_;
    std::size_t indexCount_ = 0;
};
