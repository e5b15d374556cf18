#version 430 core
// Sky fragment shader: the cube map seen in the direction of the cube's surface point.

in vec3 direction;

out vec4 fragColor;

uniform samplerCube skybox; // the sky stays bound on unit 0

void main() {
    fragColor = vec4(texture(skybox, direction).rgb, 1.0);
}
