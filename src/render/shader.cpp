// Builds GL programs from shader files and says what went wrong instead of printing it: the
// caller decides whether the game can go on.
#include "render/shader.hpp"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

// GLSL wants the version line first, so the defines go after it.
std::string withDefines(const std::string& source, const std::string& defines) {
    if (defines.empty()) {
        return source;
    }
    const auto lineEnd = source.find('\n');
    if (source.rfind("#version", 0) != 0 || lineEnd == std::string::npos) {
        return defines + source;
    }
    return source.substr(0, lineEnd + 1) + defines + source.substr(lineEnd + 1);
}

ShaderReport fatalReport(std::string lines) {
    return {std::move(lines), true};
}

// The info log of a shader stage or a program, read with its own pair of GL queries.
template <class GetParameter, class GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return {};
    }
    std::string log(static_cast<std::size_t>(length), '\0');
    GLsizei written = 0;
    getLog(object, length, &written, log.data());
    log.resize(static_cast<std::size_t>(std::max(written, 0)));
    return log;
}

// One compiled stage, or the fatal report of why there is none.
struct Stage {
    GlShader shader;
    ShaderReport report;
};

Stage compileStage(const std::string& path, GLenum kind, const std::string& defines = "") {
    std::ifstream file(path);
    if (!file.is_open()) {
        return {{}, fatalReport("Failed to open shader file: " + path + "\n")};
    }
    const std::string source = withDefines(
        {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, defines);

    GlShader shader(glCreateShader(kind));
    if (!shader) {
        return {{}, fatalReport("Failed to create shader\n")};
    }
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint status = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE && glIsShader(shader.get()) == GL_TRUE) {
        return {std::move(shader), {}};
    }
    // The compiler's log gives only line numbers; a modder needs to know which file they are in.
    return {{},
            fatalReport("Failed to compile shader\n" +
                        infoLog(shader.get(), glGetShaderiv, glGetShaderInfoLog) +
                        "\nShader file that failed to compile: " + path + "\n")};
}

ShaderReport linkReport(GLuint program) {
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        return {};
    }
    return {"ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n" +
                infoLog(program, glGetProgramiv, glGetProgramInfoLog) +
                "\n -- --------------------------------------------------- -- \n",
            false};
}

} // namespace

ShaderBuild buildShader(const std::string& vertexPath, const std::string& fragmentPath,
                        const std::string& fragmentDefines) {
    Stage vertex = compileStage(vertexPath, GL_VERTEX_SHADER);
    if (vertex.report.fatal) {
        return {{}, std::move(vertex.report)};
    }
    Stage fragment = compileStage(fragmentPath, GL_FRAGMENT_SHADER, fragmentDefines);
    if (fragment.report.fatal) {
        return {{}, std::move(fragment.report)};
    }

    GlProgram program = GlProgram::create();
    if (!program) {
        return {{}, fatalReport("Failed to create shader program\n")};
    }
    glAttachShader(program.get(), vertex.shader.get());
    glAttachShader(program.get(), fragment.shader.get());
    glBindFragDataLocation(program.get(), 0, "fragColor");
    glLinkProgram(program.get());
    ShaderReport report = linkReport(program.get());
    // The stages go with their owners here; the program keeps what it linked.
    return {Shader(std::move(program)), std::move(report)};
}

void Shader::use() const {
    glUseProgram(program());
}

void Shader::setInt(const char* name, int value) const {
    glUniform1i(glGetUniformLocation(program(), name), value);
}

void Shader::setFloat(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(program(), name), value);
}

void Shader::setVec3(const char* name, float x, float y, float z) const {
    glUniform3f(glGetUniformLocation(program(), name), x, y, z);
}

void Shader::setVec3(const char* name, const glm::vec3& value) const {
    glUniform3fv(glGetUniformLocation(program(), name), 1, glm::value_ptr(value));
}

void Shader::setMat4(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(program(), name), 1, GL_FALSE, glm::value_ptr(value));
}
