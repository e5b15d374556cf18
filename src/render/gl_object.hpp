// Owned GL object names. An owner deletes its object when it goes; a moved-from owner holds
// nothing and makes no GL call, so it may go without a context. A class that keeps GL objects
// in owners needs no hand-written destructor: its members go in reverse order of declaration.
// Every owner must still go while the GL context that made its object exists.
#pragma once

#include <utility>

// How each kind of GL object is made and deleted: one name at a time.
struct GlBufferKind {
    static unsigned create();
    static void destroy(unsigned name);
};
struct GlVertexArrayKind {
    static unsigned create();
    static void destroy(unsigned name);
};
struct GlTextureKind {
    static unsigned create();
    static void destroy(unsigned name);
};
struct GlProgramKind {
    static unsigned create();
    static void destroy(unsigned name);
};
struct GlFramebufferKind {
    static unsigned create();
    static void destroy(unsigned name);
};
struct GlRenderbufferKind {
    static unsigned create();
    static void destroy(unsigned name);
};
// Shader stages are made for one stage each: take the name from glCreateShader.
struct GlShaderKind {
    static void destroy(unsigned name);
};

template <class Kind> class GlObject {
  public:
    GlObject() = default;
    // Takes over name; 0 is no object.
    explicit GlObject(unsigned name) : name_(name) {}
    ~GlObject() { reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : name_(other.release()) {}
    GlObject& operator=(GlObject&& other) noexcept {
        reset(other.release());
        return *this;
    }

    // A new name of this kind, owned (a current context is needed).
    static GlObject create() requires requires { Kind::create(); }
    { return GlObject(Kind::create()); }

    unsigned get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    // Gives the name up without deleting its object.
    unsigned release() { return std::exchange(name_, 0u); }
    // Deletes the object held, if any, and takes over name.
    void reset(unsigned name = 0) {
        const unsigned previous = std::exchange(name_, name);
        if (previous != 0) {
            Kind::destroy(previous);
        }
    }

  private:
    unsigned name_ = 0;
};

using GlBuffer = GlObject<GlBufferKind>;
using GlVertexArray = GlObject<GlVertexArrayKind>;
using GlTexture = GlObject<GlTextureKind>;
using GlProgram = GlObject<GlProgramKind>;
using GlShader = GlObject<GlShaderKind>;
using GlFramebuffer = GlObject<GlFramebufferKind>;
using GlRenderbuffer = GlObject<GlRenderbufferKind>;
