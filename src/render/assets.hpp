// The one catalogue of the scene shader and the fourteen models the entities are drawn with.
// Built once after the GL context exists; factories borrow its models by pointer.
#pragma once

#include "render/scene_shaders.hpp"

struct Shader;
class Model;

struct Assets {
    Shader* shader = nullptr;
    SceneShaders sceneShaders; // shader and its variants without some paths
    Model* man = nullptr;
    Model* woman = nullptr;
    Model* floor = nullptr;
    Model* book = nullptr;
    Model* crossbow = nullptr;
    Model* semmel = nullptr;
    Model* syringeWhite = nullptr;
    Model* syringeOrange = nullptr;
    Model* syringeBlue = nullptr;
    Model* laptop = nullptr;
    Model* mask = nullptr;
    Model* world = nullptr;
    Model* tree = nullptr;
    Model* bookAnimated = nullptr;

    // Loads everything from Resources/ in the game's fixed order; a model that fails to import
    // stays as an empty model that draws nothing.
    void load();
    // Frees what load() made (the GL objects go with the context).
    ~Assets();

    Assets() = default;
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;
};
