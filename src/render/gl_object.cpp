// The GL calls behind the owners, kept here so that their users need not include GL.
#include "render/gl_object.hpp"

#include <GL/glew.h>

unsigned GlBufferKind::create() {
    // Stays 0 if GL writes no name, which GlObject treats as holding nothing.
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
}

void GlBufferKind::destroy(unsigned name) {
    glDeleteBuffers(1, &name);
}

unsigned GlVertexArrayKind::create() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return name;
}

void GlVertexArrayKind::destroy(unsigned name) {
    glDeleteVertexArrays(1, &name);
}

// The name gets its texture type from the first bind, which fixes the target for good.
unsigned GlTextureKind::create() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

void GlTextureKind::destroy(unsigned name) {
    glDeleteTextures(1, &name);
}

unsigned GlFramebufferKind::create() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return name;
}

void GlFramebufferKind::destroy(unsigned name) {
    glDeleteFramebuffers(1, &name);
}

unsigned GlRenderbufferKind::create() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return name;
}

void GlRenderbufferKind::destroy(unsigned name) {
    glDeleteRenderbuffers(1, &name);
}

// Returns 0 on failure, which leaves the owner empty.
unsigned GlProgramKind::create() {
    return glCreateProgram();
}

// A program that is still current is just flagged; GL deletes it once it is no longer in use.
void GlProgramKind::destroy(unsigned name) {
    glDeleteProgram(name);
}

// A stage still attached to a program lives on until detached, so its owner may go first.
void GlShaderKind::destroy(unsigned name) {
    glDeleteShader(name);
}
