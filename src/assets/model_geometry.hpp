// A model's triangles on the CPU: every mesh's vertices and indices as the file was read. The
// model keeps them beside its GPU meshes because the physics makes the level's static collision
// shape from them; no GL here, so that shape can be made from a file read on the CPU alone.
#pragma once

#include "assets/scene_import.hpp"

#include <vector>

struct ModelGeometry {
    std::vector<MeshData> meshes; // in node-walk order, as the model draws them
};
