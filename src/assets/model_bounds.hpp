// A model's bounding sphere. Skinning can carry a vertex far from where the file puts it, so an
// animated model's sphere is taken around its vertices skinned as the vertex shader skins them,
// at many instants spread over the whole animation, with a margin for the poses in between.
#pragma once

#include "assets/bounding_sphere.hpp"
#include "assets/scene_import.hpp"

#include <vector>

// The sphere around the meshes' vertices, in every pose of the scene's animation 0 when it has
// one; poses the skeleton on the way. No GL: it is worked out where the model is read.
BoundingSphere modelBounds(const aiScene* scene, Skeleton& skeleton,
                           const std::vector<const std::vector<Vertex>*>& meshes);
