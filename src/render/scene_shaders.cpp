// Building the scene program's variants: the same files, with paths switched off by defines.
#include "render/scene_shaders.hpp"

#include <utility>

namespace {

// Names only the paths to leave out, so asking for both gives an empty string and for the normal
// maps alone gives just the ENVIRONMENT_MAPPING line. Each line ends in a newline because
// buildShader splices the text in before the rest of the source.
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

SceneShaders::SceneShaders(const Shader& full, Variants variants)
    : full_(&full), variants_(std::move(variants)) {}

SceneShadersBuild buildSceneShaders(const Shader& full, const std::string& vertexPath,
                                    const std::string& fragmentPath) {
    SceneShaders::Variants variants;
    ShaderReport report;
    for (std::size_t environment = 0; environment < 2 && !report.fatal; ++environment) {
        for (std::size_t normal = 0; normal < 2 && !report.fatal; ++normal) {
            // Builds [0][0], [0][1] and [1][0] in that order; the fatal test in both loop
            // conditions stops the inner and the outer loop at once.
            if (environment == 0 || normal == 0) {
                ShaderBuild built = buildShader(vertexPath, fragmentPath,
                                                definesFor(environment == 1, normal == 1));
                variants[environment][normal] = std::move(built.shader);
                report.add(built.report);
            }
        }
    }
    return {SceneShaders(full, std::move(variants)), std::move(report)};
}

const Shader& SceneShaders::select(const Shader& drawableShader, bool environmentMapping,
                                   bool normalMapping) const {
    // Programs are matched by GL name. Name 0 is ruled out first: otherwise a drawable without a
    // program would match a full shader that has none either, and be given a variant.
    if (full_ == nullptr || drawableShader.program() == 0 ||
        drawableShader.program() != full_->program()) {
        return drawableShader;
    }
    if (environmentMapping && normalMapping) {
        return *full_;
    }
    return variants_[environmentMapping ? 1 : 0][normalMapping ? 1 : 0];
}
