#version 430 core
// Scene vertex shader: skins the vertex by up to four bones, then hands world-space position,
// normal frame and texture coordinates to the lighting.

layout(location = 0) in vec3 position;
layout(location = 2) in vec2 texCoords;
layout(location = 4) in vec3 normal;
layout(location = 5) in vec3 tangent;
layout(location = 6) in vec3 bitangent;
layout(location = 7) in ivec4 boneIds;
layout(location = 8) in vec4 boneWeights;

// Must hold the bones of the model with the most bones; the program uploads them unchecked.
const int MAX_BONES = 100;
uniform mat4 bones[MAX_BONES];
uniform int hasAnimations;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

out VertexData {
    vec3 worldPosition;
    vec2 texCoords;
    vec3 worldNormal;
    vec3 worldTangent;
    vec3 worldBitangent;
} vert;

mat4 skinMatrix() {
    float total = boneWeights.x + boneWeights.y + boneWeights.z + boneWeights.w;
    // Unskinned vertices (no bones, or a file whose animation moves no bone) stay in bind pose.
    if (hasAnimations == 0 || total <= 0.0) {
        return mat4(1.0);
    }
    mat4 skin = mat4(0.0);
    for (int i = 0; i < 4; ++i) {
        int id = clamp(boneIds[i], 0, MAX_BONES - 1);
        skin += bones[id] * boneWeights[i];
    }
    // Influences beyond the fourth were dropped on import; renormalise so the vertex keeps its
    // size instead of shrinking towards the origin.
    return skin / total;
}

void main() {
    mat4 skinnedModel = modelMatrix * skinMatrix();
    vec4 world = skinnedModel * vec4(position, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(skinnedModel)));

    vert.worldPosition = world.xyz;
    vert.texCoords = texCoords;
    vert.worldNormal = normalMatrix * normal;
    vert.worldTangent = mat3(skinnedModel) * tangent;
    vert.worldBitangent = mat3(skinnedModel) * bitangent;

    gl_Position = projectionMatrix * viewMatrix * world;
}
