// Programs of shader files, for GL tests that draw with them: anything their build reports
// fails the test, since these files are meant to build cleanly.
#pragma once

#include "render/scene_shaders.hpp"
#include "render/shader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

inline Shader builtShader(const std::string& vertexPath, const std::string& fragmentPath) {
    ShaderBuild built = buildShader(vertexPath, fragmentPath);
    EXPECT_EQ(built.report.lines, "") << vertexPath << ", " << fragmentPath;
    return std::move(built.shader);
}

// The scene program's variants of full, built from its files.
inline SceneShaders builtVariants(const Shader& full, const std::string& vertexPath,
                                  const std::string& fragmentPath) {
    SceneShadersBuild built = buildSceneShaders(full, vertexPath, fragmentPath);
    EXPECT_EQ(built.report.lines, "") << vertexPath << ", " << fragmentPath;
    return std::move(built.shaders);
}
