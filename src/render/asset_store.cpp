// The asset store: the scene program and the game's models, loaded once in a fixed order, and
// the catalogue that lends them.
#include "render/asset_store.hpp"

#include "assets/model_read_ahead.hpp"

#include <string>
#include <utility>
#include <vector>

namespace {

// The semmel is read before the crossbow, unlike the order of the catalogue's fields.
constexpr std::pair<Model * Assets::*, const char*> modelSlots[] = {
    {&Assets::man, "Resources/models/human/man.fbx"},
    {&Assets::woman, "Resources/models/human/woman.fbx"},
    {&Assets::floor, "Resources/models/floor/floor.fbx"},
    {&Assets::book, "Resources/models/book/book.fbx"},
    {&Assets::semmel, "Resources/models/semmel/semmel.fbx"},
    {&Assets::crossbow, "Resources/models/crossbow/crossbow.fbx"},
    {&Assets::syringeWhite, "Resources/models/syringe/syringe_white.fbx"},
    {&Assets::syringeOrange, "Resources/models/syringe/syringe_orange.fbx"},
    {&Assets::syringeBlue, "Resources/models/syringe/syringe_blue.fbx"},
    {&Assets::laptop, "Resources/models/laptop/laptop.fbx"},
    {&Assets::mask, "Resources/models/mask/mask.fbx"},
    {&Assets::world, "Resources/models/world/world.fbx"},
    {&Assets::tree, "Resources/models/tree/tree.fbx"},
    {&Assets::bookAnimated, "Resources/models/book/bookAnimated.fbx"},
};

// Models read but not yet uploaded: enough to keep the worker busy while the main thread
// uploads, few enough that their decoded pixels stay small.
constexpr std::ptrdiff_t modelsReadAhead = 2;

} // namespace

std::vector<std::string> AssetStore::modelFiles() {
    std::vector<std::string> files;
    for (const auto& [slot, file] : modelSlots) {
        files.emplace_back(file);
    }
    return files;
}

std::unique_ptr<ModelReadAhead> AssetStore::readModelsAhead() {
    return std::make_unique<ModelReadAhead>(modelFiles(), modelsReadAhead);
}

ShaderReport AssetStore::load() {
    const std::unique_ptr<ModelReadAhead> reader = readModelsAhead();
    ShaderReport report = buildShaders();
    if (!report.fatal) {
        loadModels(*reader);
    }
    return report;
}

ShaderReport AssetStore::buildShaders() {
    const char* const vertexPath = "Resources/shader/vertex.shader";
    const char* const fragmentPath = "Resources/shader/fragment.shader";
    ShaderBuild full = buildShader(vertexPath, fragmentPath);
    shader = std::make_unique<Shader>(std::move(full.shader));
    catalogue.shader = shader.get();
    if (full.report.fatal) {
        return full.report;
    }
    SceneShadersBuild variants = buildSceneShaders(*shader, vertexPath, fragmentPath);
    sceneShaders = std::move(variants.shaders);
    full.report.add(variants.report);
    return full.report;
}

void AssetStore::loadModels(ModelReadAhead& reader) {
    for (const auto& [slot, file] : modelSlots) {
        models.push_back(std::make_unique<Model>(reader.next(), &textures));
        catalogue.*slot = models.back().get();
    }
    catalogue.worldGeometry = &catalogue.world->geometry;
}
