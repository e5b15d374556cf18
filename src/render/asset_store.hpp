// Owns what the asset catalogue lends: the scene shader and its variants, the textures several
// models share and the fourteen models. Built once after the GL context exists; the factories
// borrow from it through the catalogue. It owns GL objects: it must go while the context exists.
#pragma once

#include "assets/assets.hpp"
#include "render/model.hpp"
#include "render/scene_shaders.hpp"
#include "render/shader.hpp"
#include "render/shared_textures.hpp"

#include <memory>
#include <string>
#include <vector>

class ModelReadAhead;

struct AssetStore {
    // Declared before the variants that borrow it, so it goes after them.
    std::unique_ptr<Shader> shader;
    // Declared before the models that borrow them, so they go after them.
    SharedTextures textures;
    SceneShaders sceneShaders;                  // shader and its variants without some paths
    std::vector<std::unique_ptr<Model>> models; // in the order they are read
    // Pointers into the above, filled in as they are built; its address may be handed out before.
    Assets catalogue;

    // Builds the scene program and its variants. Nothing is printed: the caller prints the
    // report, and after a fatal one the game cannot go on.
    ShaderReport buildShaders();
    // Uploads the models read by reader, as readModelsAhead() started it, in the game's fixed
    // order; a model that fails to import stays as an empty model that draws nothing. Comes
    // after buildShaders, which can run while the files are read.
    void loadModels(ModelReadAhead& reader);
    // Both, with the model files read here; the models are left out after a fatal report.
    ShaderReport load();
    // Starts reading the model files on a worker thread, in the order load() takes them; may
    // begin before the GL context exists.
    static std::unique_ptr<ModelReadAhead> readModelsAhead();
    // Every model file the game reads, in that order.
    static std::vector<std::string> modelFiles();
};
