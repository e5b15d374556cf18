#version 430 core
// HUD text: the glyph's coverage (red channel of the texture on unit 0) becomes the alpha of
// a flat colour, so blending lays the text over the scene.
in vec2 texCoords;

uniform sampler2D glyph;
uniform vec3 textColor;

out vec4 fragColor;

void main() {
    float coverage = texture(glyph, texCoords).r;
    fragColor = vec4(textColor, coverage);
}
