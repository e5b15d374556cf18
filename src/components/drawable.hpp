// Something the scene renderer draws with the entity's Transform.
#pragma once

class Model;
struct Shader;

struct Drawable {
    Model* model = nullptr;         // borrowed from Assets
    const Shader* shader = nullptr; // borrowed from Assets; none draws with no program
    bool environmentMapping = false;
    bool animate = true; // the renderer advances animationTime by the frame time
    float animationTime = 0.0f;
};
