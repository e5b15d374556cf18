// The asset catalogue: the scene program and the game's models, loaded once in a fixed order.
#include "render/assets.hpp"

void Assets::load() {
    const char* const vertexPath = "Resources/shader/vertex.shader";
    const char* const fragmentPath = "Resources/shader/fragment.shader";
    shader = std::make_unique<Shader>(vertexPath, fragmentPath);
    sceneShaders = SceneShaders(*shader, vertexPath, fragmentPath);
    man = std::make_unique<Model>("Resources/models/human/man.fbx");
    woman = std::make_unique<Model>("Resources/models/human/woman.fbx");
    floor = std::make_unique<Model>("Resources/models/floor/floor.fbx");
    book = std::make_unique<Model>("Resources/models/book/book.fbx");
    // The semmel is read before the crossbow, unlike the order of the fields.
    semmel = std::make_unique<Model>("Resources/models/semmel/semmel.fbx");
    crossbow = std::make_unique<Model>("Resources/models/crossbow/crossbow.fbx");
    syringeWhite = std::make_unique<Model>("Resources/models/syringe/syringe_white.fbx");
    syringeOrange = std::make_unique<Model>("Resources/models/syringe/syringe_orange.fbx");
    syringeBlue = std::make_unique<Model>("Resources/models/syringe/syringe_blue.fbx");
    laptop = std::make_unique<Model>("Resources/models/laptop/laptop.fbx");
    mask = std::make_unique<Model>("Resources/models/mask/mask.fbx");
    world = std::make_unique<Model>("Resources/models/world/world.fbx");
    tree = std::make_unique<Model>("Resources/models/tree/tree.fbx");
    bookAnimated = std::make_unique<Model>("Resources/models/book/bookAnimated.fbx");
}
