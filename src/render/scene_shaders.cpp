// Building the scene program's variants: the same files, with paths switched off by defines.
#include "render/scene_shaders.hpp"

namespace {

std::string definesFor(bool environmentMapping, bool normalMapping) {
    std::string defines;
    if (!environmentMapping) {
        defines += "#define ENVIRONMENT_MAPPING 0\n";
    }
    if (!normalMapping) {
        defines += "#define NORMAL_MAPPING 0\n";
    }
    return defines;
}

} // namespace

SceneShaders::SceneShaders(const Shader& full, const std::string& vertexPath,
                           const std::string& fragmentPath) {
    for (int environment = 0; environment < 2; ++environment) {
        for (int normal = 0; normal < 2; ++normal) {
            variants[environment][normal] =
                environment == 1 && normal == 1
                    ? full
                    : Shader(vertexPath, fragmentPath, definesFor(environment == 1, normal == 1));
        }
    }
}

const Shader& SceneShaders::select(const Shader& drawableShader, bool environmentMapping,
                                   bool normalMapping) const {
    if (drawableShader.program == 0 || drawableShader.program != variants[1][1].program) {
        return drawableShader;
    }
    return variants[environmentMapping ? 1 : 0][normalMapping ? 1 : 0];
}
