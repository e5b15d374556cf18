// A GL program built from a vertex and a fragment shader file, owned: the program is deleted
// with the object, which must therefore go while the GL context exists. Moved, never copied;
// whatever draws with it borrows it. Uniforms are looked up by name at every set, so nothing
// here caches locations.
#pragma once

#include "render/gl_object.hpp"
#include "render/shader_report.hpp"

#include <glm/fwd.hpp>
#include <string>
#include <utility>

struct Shader {
    Shader() = default; // no program: draws nothing
    explicit Shader(GlProgram program) : program_(std::move(program)) {}

    unsigned program() const { return program_.get(); }

    void use() const;
    void setInt(const char* name, int value) const;
    void setFloat(const char* name, float value) const;
    void setVec3(const char* name, float x, float y, float z) const;
    void setVec3(const char* name, const glm::vec3& value) const;
    void setMat4(const char* name, const glm::mat4& value) const;

  private:
    GlProgram program_;
};

// A built program and what building it reported; no program when the report is fatal.
struct [[nodiscard]] ShaderBuild {
    Shader shader;
    ShaderReport report;
};

// Builds the program of two shader files. The first fatal failure ends the build with its lines:
// "Failed to open shader file: PATH", "Failed to create shader", "Failed to create shader
// program", or "Failed to compile shader", the compiler's log and "Shader file that failed to
// compile: PATH". A program that does not link is kept, reported as
// "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM", its log and a closing rule line.
// fragmentDefines (lines such as "#define NAME 0\n") go right after the fragment file's version
// line, to build a variant of it.
ShaderBuild buildShader(const std::string& vertexPath, const std::string& fragmentPath,
                        const std::string& fragmentDefines = "");
