// One skinning bone of a model: where it sits in bind pose and its matrix for the current pose.
#pragma once

#include <glm/mat4x4.hpp>

struct Bone {
    glm::mat4 offsetMatrix{0.0f};   // mesh space to bone space
    glm::mat4 finalTransform{0.0f}; // skinning matrix, rewritten on every animated draw
};
