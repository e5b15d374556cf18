// The one catalogue of the scene shader and the fourteen models the entities are drawn with.
// Built once after the GL context exists; factories borrow its models by pointer. It owns them,
// and with them GL objects: it must go while the context exists.
#pragma once

#include "render/model.hpp"
#include "render/scene_shaders.hpp"
#include "render/shader.hpp"
#include "render/shared_textures.hpp"

#include <memory>

class ModelReadAhead;

struct Assets {
    // Declared before the variants that borrow it, so it goes after them.
    std::unique_ptr<Shader> shader;
    // Declared before the models that borrow them, so they go after them.
    SharedTextures textures;
    SceneShaders sceneShaders; // shader and its variants without some paths
    std::unique_ptr<Model> man;
    std::unique_ptr<Model> woman;
    std::unique_ptr<Model> floor;
    std::unique_ptr<Model> book;
    std::unique_ptr<Model> crossbow;
    std::unique_ptr<Model> semmel;
    std::unique_ptr<Model> syringeWhite;
    std::unique_ptr<Model> syringeOrange;
    std::unique_ptr<Model> syringeBlue;
    std::unique_ptr<Model> laptop;
    std::unique_ptr<Model> mask;
    std::unique_ptr<Model> world;
    std::unique_ptr<Model> tree;
    std::unique_ptr<Model> bookAnimated;

    // Builds the scene program and its variants. Nothing is printed: the caller prints the
    // report, and after a fatal one the game cannot go on.
    ShaderReport buildShaders();
    // Uploads the models read by models, as readModelsAhead() started it, in the game's fixed
    // order; a model that fails to import stays as an empty model that draws nothing. Comes
    // after buildShaders, which can run while the files are read.
    void loadModels(ModelReadAhead& models);
    // Both, with the model files read here; the models are left out after a fatal report.
    ShaderReport load();
    // Starts reading the model files on a worker thread, in the order load() takes them; may
    // begin before the GL context exists.
    static std::unique_ptr<ModelReadAhead> readModelsAhead();
};
