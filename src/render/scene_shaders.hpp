// The scene program and its variants that leave out the sky reflections, the normal maps or
// both. A software rasteriser runs every path of a shader on every fragment even when a uniform
// switches it off, so each drawable is drawn with the smallest program that gives its picture.
#pragma once

#include "render/shader.hpp"

#include <array>

class SceneShaders {
  public:
    // [environment mapping][normal mapping]; [1][1] stays empty: the full program is used.
    using Variants = std::array<std::array<Shader, 2>, 2>;

    SceneShaders() = default;
    // full: the scene program, borrowed (it must outlive this); the variants are owned here.
    SceneShaders(const Shader& full, Variants variants);

    // The program for a drawable: one of the variants when the drawable uses the full scene
    // program, its own program otherwise.
    const Shader& select(const Shader& drawableShader, bool environmentMapping,
                         bool normalMapping) const;

  private:
    const Shader* full_ = nullptr;
    Variants variants_;
};

// The variants of full built from the scene program's files, and what building them reported;
// after a fatal report the rest are not built.
struct [[nodiscard]] SceneShadersBuild {
    SceneShaders shaders;
    ShaderReport report;
};
SceneShadersBuild buildSceneShaders(const Shader& full, const std::string& vertexPath,
                                    const std::string& fragmentPath);
