#version 430 core
// Scene fragment shader: one directional light (soft ambient, diffuse, gentle specular),
// optional tangent-space normal mapping (F6), sky reflections for shiny things, and a light
// sky-coloured haze towards the far plane so distant geometry melts into the sky.
//
// The game also builds variants of this file with "#define ENVIRONMENT_MAPPING 0" and/or
// "#define NORMAL_MAPPING 0" after the version line, for drawables that never use that path: a
// software rasteriser pays for a path on every fragment even when its uniform switches it off.
#ifndef ENVIRONMENT_MAPPING
#define ENVIRONMENT_MAPPING 1
#endif
#ifndef NORMAL_MAPPING
#define NORMAL_MAPPING 1
#endif

in VertexData {
    vec3 worldPosition;
    vec2 texCoords;
    vec3 worldNormal;
    vec3 worldTangent;
    vec3 worldBitangent;
} vert;

out vec4 fragColor;

struct DirectionalLight {
    vec3 color;
    vec3 direction; // the way the light travels
};

uniform sampler2D texture_diffuse1;
uniform sampler2D texture_normal1;
layout(location = 5) uniform samplerCube environmentMap;

uniform vec3 diffuseColor;
uniform vec3 materialCoefficients; // ambient, diffuse and specular factors
uniform float specularAlpha;
uniform DirectionalLight dirLight;
uniform vec3 camera_world;
uniform int environment_mapping;
uniform int normal_mapping;

const float hazeDistance = 380.0; // world units; the far plane sits at 500
const float hazeStrength = 0.8;

vec3 surfaceNormal(vec3 geometricNormal) {
#if NORMAL_MAPPING
    vec3 t = vert.worldTangent;
    vec3 b = vert.worldBitangent;
    vec3 encoded = texture(texture_normal1, vert.texCoords).xyz;
    // Meshes without a normal map read an empty texture (black: a normal pointing into the
    // surface, which no real map holds); meshes without texture coordinates have no tangent
    // frame. Both keep the smooth normal.
    bool hasNormalMap = encoded.z > 0.4;
    if (normal_mapping == 0 || !hasNormalMap || dot(t, t) < 1e-12 || dot(b, b) < 1e-12) {
        return geometricNormal;
    }
    // Re-orthogonalise the interpolated frame, keeping the bitangent's handedness.
    t = normalize(t - geometricNormal * dot(geometricNormal, t));
    float handedness = dot(cross(geometricNormal, t), b) < 0.0 ? -1.0 : 1.0;
    b = cross(geometricNormal, t) * handedness;
    vec3 tangentNormal = encoded * 2.0 - 1.0;
    return normalize(mat3(t, b, geometricNormal) * tangentNormal);
#else
    return geometricNormal;
#endif
}

void main() {
    vec4 albedo = texture(texture_diffuse1, vert.texCoords);
    // A mesh without a diffuse map reads an empty texture (no image, or the driver's 1x1 black
    // stand-in): draw it in the plain diffuse colour rather than black.
    if (textureSize(texture_diffuse1, 0).x <= 1 && albedo == vec4(0.0, 0.0, 0.0, 1.0)) {
        albedo = vec4(1.0);
    }
    // Leaves and other cut-outs: drop see-through texels instead of blending them unsorted.
    if (albedo.a < 0.35) {
        discard;
    }
    vec3 base = albedo.rgb * diffuseColor;

    vec3 geometricNormal = normalize(vert.worldNormal);
    if (!gl_FrontFacing) {
        geometricNormal = -geometricNormal; // thin double-sided surfaces light from both sides
    }
    vec3 n = surfaceNormal(geometricNormal);
    vec3 toLight = normalize(-dirLight.direction);
    vec3 toEye = normalize(camera_world - vert.worldPosition);

    // Ambient from a sky-to-ground gradient, so the shadowed sides keep their shape.
    float skyward = n.y * 0.5 + 0.5;
    vec3 ambientLight = mix(vec3(0.55, 0.5, 0.45), vec3(0.85, 0.92, 1.05), skyward);
    vec3 ambient = materialCoefficients.x * ambientLight * base;

    float lambert = max(dot(n, toLight), 0.0);
    vec3 diffuse = materialCoefficients.y * lambert * dirLight.color * base;

    vec3 halfway = normalize(toLight + toEye);
    // Blinn half-vector: four times the Phong exponent gives a highlight of about the same size.
    float highlight = lambert > 0.0 ? pow(max(dot(n, halfway), 0.0), specularAlpha * 4.0) : 0.0;
    vec3 specular = materialCoefficients.z * highlight * dirLight.color;

    vec3 color = ambient + diffuse + specular;

#if ENVIRONMENT_MAPPING
    if (environment_mapping != 0) {
        vec3 reflected = reflect(-toEye, n);
        float fresnel = 0.35 + 0.45 * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        color = mix(color, texture(environmentMap, reflected).rgb, fresnel);
    }
#endif

    vec3 fromEye = vert.worldPosition - camera_world;
    float distance = length(fromEye);
    float haze = hazeStrength * (1.0 - exp(-pow(distance / hazeDistance, 2.0)));
    if (distance > 0.0) {
        vec3 skyBehind = texture(environmentMap, fromEye / distance).rgb;
        color = mix(color, skyBehind, haze);
    }

    fragColor = vec4(color, 1.0);
}
