#version 430 core
// HUD text: one glyph quad in window pixels (origin bottom-left) with its texture coordinates.
layout(location = 0) in vec4 vertex; // (x, y, u, v)

uniform mat4 projection;

out vec2 texCoords;

void main() {
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    texCoords = vertex.zw;
}
