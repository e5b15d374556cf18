// Sky faces, the sky cube and the sky draw with the less-or-equal depth test.
#include "render/skybox.hpp"

#include "assets/sky_images.hpp"
#include "platform/diagnostics.hpp"
#include "render/shader.hpp"

#include <GL/glew.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace {

// Twelve triangles of the cube from -1 to 1, wound to be seen from inside.
constexpr float cubeVertices[] = {
    -1, 1,  -1, -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  1,  -1, -1, 1,  -1, // z = -1
    -1, -1, 1,  -1, -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  1,  -1, -1, 1,  // x = -1
    1,  -1, -1, 1,  -1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 1,  -1, -1, // x = 1
    -1, -1, 1,  -1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 1,  -1, -1, 1,  // z = 1
    -1, 1,  -1, 1,  1,  -1, 1,  1,  1,  1,  1,  1,  -1, 1,  1,  -1, 1,  -1, // y = 1
    -1, -1, -1, -1, -1, 1,  1,  -1, -1, 1,  -1, -1, -1, -1, 1,  1,  -1, 1,  // y = -1
};
// 12 triangles of 3 corners, each 3 floats of 4 bytes, make 432 bytes, the 36 vertices that draw
// asks for.
static_assert(sizeof(cubeVertices) == 432);

} // namespace

GlTexture loadCubemap(const char* const (&faces)[6]) {
    return uploadCubemap(
        decodeSkyImages({faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]}));
}

GlTexture uploadCubemap(const SkyImages& sky) {
    GlTexture cubeMap = GlTexture::create();
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap.get());
    // Faces are packed RGB rows; a width that is not a multiple of 4 must not be read as padded.
    GLint previousAlignment = 4;
    // The unpack alignment is shared by every later upload, so it is put back after the faces.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // A face 5 pixels wide has rows of 15 bytes; at an alignment of 4, GL would step 16 and skew
    // the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The six face targets are consecutive GL constants, so index 3 is -Y, and the order of the
    // faces decides their side.
    for (GLenum i = 0; i < 6; ++i) {
        const DecodedImage& face = sky.faces.at(i);
        if (!face.decoded()) {
            diagnose("Cubemap tex failed to load at path: " + sky.paths.at(i));
            continue;
        }
        if (!sky.problems.at(i).empty()) {
            diagnose("Cubemap face " + sky.paths.at(i) + " " + sky.problems.at(i));
        }
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGB, face.width, face.height, 0,
                     GL_RGB, GL_UNSIGNED_BYTE, face.pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps: without this the
    // cube map would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    return cubeMap;
}

// Going through a mat3 drops the fourth row and column; widening it again fills them from the
// identity, so the last corner is 1.
glm::mat4 viewWithoutTranslation(const glm::mat4& view) {
    return glm::mat4(glm::mat3(view));
}

Skybox::Skybox(Shader* skyShader) : Skybox(skyShader, decodeSkyImages(skyFacePaths)) {}

Skybox::Skybox(Shader* skyShader, const SkyImages& sky)
    : shader(skyShader), cubeMap_(uploadCubemap(sky)), vbo_(GlBuffer::create()),
      vao_(GlVertexArray::create()) {
    // The vertex array must be bound before the attribute calls, which it records. The buffer must
    // be bound before glVertexAttribPointer, which ties attribute 0 to the buffer bound at that
    // moment.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(cubeVertices), cubeVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
}

// Binds no texture, so the cube map must already be bound where the sky program samples it.
void Skybox::draw(const glm::mat4& view, const glm::mat4& projection) const {
    // Sky on the far plane has the same depth as a cleared pixel, 1.0 by default, so GL_LESS would
    // reject it; where something nearer was drawn, it still fails the test.
    glDepthFunc(GL_LEQUAL);
    // Uniforms go to the program in use, so this comes before the matrices are set.
    shader->use();
    glBindVertexArray(vao_.get());
    shader->setMat4("view", viewWithoutTranslation(view));
    shader->setMat4("projection", projection);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);
    // Sets GL_LESS whatever was in force before, so drawing that follows starts from that test.
    glDepthFunc(GL_LESS);
}
