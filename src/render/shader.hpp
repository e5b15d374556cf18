// A GL program built from a vertex and a fragment shader file, owned: the program is deleted
// with the object, which must therefore go while the GL context exists. Moved, never copied;
// whatever draws with it borrows it. Uniforms are looked up by name at every set, so nothing
// here caches locations.
#pragma once

#include <glm/fwd.hpp>
#include <string>

struct Shader {
    unsigned program = 0; // 0: no program, and nothing to delete

    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;

    // Fatal on a missing file, a stage that does not compile or a program that cannot be made;
    // a link failure is only reported. fragmentDefines (lines such as "#define NAME 0\n") go
    // right after the fragment file's version line, to build a variant of it.
    Shader(const std::string& vertexPath, const std::string& fragmentPath,
           const std::string& fragmentDefines = "");

    void use() const;
    void setInt(const char* name, int value) const;
    void setFloat(const char* name, float value) const;
    void setVec3(const char* name, float x, float y, float z) const;
    void setVec3(const char* name, const glm::vec3& value) const;
    void setMat4(const char* name, const glm::mat4& value) const;
};
