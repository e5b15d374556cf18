// The scene program and its variants that leave out the sky reflections, the normal maps or
// both. A software rasteriser runs every path of a shader on every fragment even when a uniform
// switches it off, so each drawable is drawn with the smallest program that gives its picture.
#pragma once

#include "render/shader.hpp"

#include <array>

class SceneShaders {
  public:
    SceneShaders() = default;
    // full: the scene program built from these files, borrowed (it must outlive this); the
    // variants are built from the files too, and owned here.
    SceneShaders(const Shader& full, const std::string& vertexPath,
                 const std::string& fragmentPath);

    // The program for a drawable: one of the variants when the drawable uses the full scene
    // program, its own program otherwise.
    const Shader& select(const Shader& drawableShader, bool environmentMapping,
                         bool normalMapping) const;

  private:
    const Shader* full_ = nullptr;
    std::array<std::array<Shader, 2>, 2>
        variants_; // [environment mapping][normal mapping]; [1][1] stays empty: full_
};
