#version 430 core
// Sky vertex shader: the cube around the camera, pushed onto the far plane (depth 1) so it
// passes the less-or-equal test only where nothing nearer was drawn.

layout(location = 0) in vec3 position;

uniform mat4 view; // rotation only
uniform mat4 projection;

out vec3 direction;

void main() {
    direction = position;
    vec4 clip = projection * view * vec4(position, 1.0);
    gl_Position = clip.xyww;
}
