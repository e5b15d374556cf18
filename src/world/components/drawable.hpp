// Something the scene renderer draws with the entity's Transform.
#pragma once

#include "render/shader.hpp"

class Model;

struct Drawable {
    Model* model = nullptr; // borrowed from Assets
    Shader shader;
    bool environmentMapping = false;
    bool animate = true; // the renderer advances animationTime by the frame time
    float animationTime = 0.0f;
};
