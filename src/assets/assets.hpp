// The catalogue of the scene shader and the fourteen models the entities are drawn with, and the
// level model's triangles, as the factories see it: borrowed pointers, their types named by
// forward declaration only, so that the world and the gameplay build and run without GL. Whoever
// loads the models (the renderer's asset store) owns what they point at and fills them in; until
// then, and in tests that draw nothing, every pointer is null.
#pragma once

class Model;
struct ModelGeometry;
struct Shader;

struct Assets {
    const Shader* shader = nullptr; // none draws with no program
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
    const ModelGeometry* worldGeometry = nullptr; // the level's triangles, for its mesh collider
};
