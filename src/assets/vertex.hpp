// One vertex exactly as the scene vertex shader reads it from the vertex buffer.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

inline constexpr int maxBoneInfluences = 4;

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 texCoords{0.0f};
    glm::vec3 tangent{0.0f};
    glm::vec3 bitangent{0.0f};
    glm::ivec4 boneIds{0};
    glm::vec4 boneWeights{0.0f}; // a slot whose weight is exactly 0 is free
};

// The attribute pointers in mesh.cpp and the shader's inputs depend on this exact layout.
static_assert(sizeof(Vertex) == 88);
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, normal) == 12);
static_assert(offsetof(Vertex, texCoords) == 24);
static_assert(offsetof(Vertex, tangent) == 32);
static_assert(offsetof(Vertex, bitangent) == 44);
static_assert(offsetof(Vertex, boneIds) == 56);
static_assert(offsetof(Vertex, boneWeights) == 72);
