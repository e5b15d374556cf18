// The asset catalogue: the scene program and the game's models, loaded once in a fixed order.
#include "render/assets.hpp"

#include "render/model.hpp"
#include "render/shader.hpp"

void Assets::load() {
    const char* const vertexPath = "Resources/shader/vertex.shader";
    const char* const fragmentPath = "Resources/shader/fragment.shader";
    shader = new Shader(vertexPath, fragmentPath);
    sceneShaders = SceneShaders(*shader, vertexPath, fragmentPath);
    man = new Model("Resources/models/human/man.fbx");
    woman = new Model("Resources/models/human/woman.fbx");
    floor = new Model("Resources/models/floor/floor.fbx");
    book = new Model("Resources/models/book/book.fbx");
    // The semmel is read before the crossbow, unlike the order of the fields.
    semmel = new Model("Resources/models/semmel/semmel.fbx");
    crossbow = new Model("Resources/models/crossbow/crossbow.fbx");
    syringeWhite = new Model("Resources/models/syringe/syringe_white.fbx");
    syringeOrange = new Model("Resources/models/syringe/syringe_orange.fbx");
    syringeBlue = new Model("Resources/models/syringe/syringe_blue.fbx");
    laptop = new Model("Resources/models/laptop/laptop.fbx");
    mask = new Model("Resources/models/mask/mask.fbx");
    world = new Model("Resources/models/world/world.fbx");
    tree = new Model("Resources/models/tree/tree.fbx");
    bookAnimated = new Model("Resources/models/book/bookAnimated.fbx");
}

Assets::~Assets() {
    delete shader;
    delete man;
    delete woman;
    delete floor;
    delete book;
    delete crossbow;
    delete semmel;
    delete syringeWhite;
    delete syringeOrange;
    delete syringeBlue;
    delete laptop;
    delete mask;
    delete world;
    delete tree;
    delete bookAnimated;
}
