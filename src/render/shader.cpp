// Builds GL programs from shader files. Reading or compiling a stage is fatal at start-up
// (nothing can be drawn without it); a link failure is reported and the game goes on.
#include "render/shader.hpp"

#include "platform/fatal_exit.hpp"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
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

GLuint compileStage(const std::string& path, GLenum stage, const std::string& defines = "") {
    std::ifstream file(path);
    if (!file.is_open()) {
        std::cout << "Failed to open shader file: " << path << std::endl;
        fatalExit();
    }
    const std::string source = withDefines(
        {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, defines);
    file.close();

    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        std::cout << "Failed to create shader" << std::endl;
        fatalExit();
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE && glIsShader(shader) == GL_TRUE) {
        return shader;
    }

    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    char* log = new char[logLength > 0 ? logLength : 1]{};
    glGetShaderInfoLog(shader, logLength, nullptr, log);
    std::cout << "Failed to compile shader" << std::endl;
    std::cout << log << std::endl;
    // The compiler's log gives only line numbers; a modder needs to know which file they are in.
    std::cout << "Shader file that failed to compile: " << path << std::endl;
    delete[] log;
    fatalExit();
}

void reportLinkErrors(GLuint program, const std::string& kind) {
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        return;
    }
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: " << kind << "\n"
              << log << "\n -- --------------------------------------------------- -- "
              << std::endl;
}

} // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath,
               const std::string& fragmentDefines) {
    const GLuint vertex = compileStage(vertexPath, GL_VERTEX_SHADER);
    const GLuint fragment = compileStage(fragmentPath, GL_FRAGMENT_SHADER, fragmentDefines);

    program = glCreateProgram();
    if (program == 0) {
        std::cout << "Failed to create shader program" << std::endl;
        fatalExit();
    }
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindFragDataLocation(program, 0, "fragColor");
    glLinkProgram(program);
    reportLinkErrors(program, "PROGRAM");

    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

Shader::~Shader() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

Shader::Shader(Shader&& other) noexcept : program(std::exchange(other.program, 0u)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        if (program != 0) {
            glDeleteProgram(program);
        }
        program = std::exchange(other.program, 0u);
    }
    return *this;
}

void Shader::use() const {
    glUseProgram(program);
}

void Shader::setInt(const char* name, int value) const {
    glUniform1i(glGetUniformLocation(program, name), value);
}

void Shader::setFloat(const char* name, float value) const {
    glUniform1f(glGetUniformLocation(program, name), value);
}

void Shader::setVec3(const char* name, float x, float y, float z) const {
    glUniform3f(glGetUniformLocation(program, name), x, y, z);
}

void Shader::setVec3(const char* name, const glm::vec3& value) const {
    glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(value));
}

void Shader::setMat4(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(value));
}
