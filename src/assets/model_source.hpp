// The CPU half of loading one model file: the scene Assimp imports, its meshes in the game's
// vertex layout with the skeleton, and every texture its materials name, decoded. No GL here,
// so it is read on a worker thread while the main thread brings up the window and compiles the
// shaders; Model uploads it.
#pragma once

#include "assets/bounding_sphere.hpp"
#include "assets/image_decode.hpp"
#include "assets/scene_import.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct aiMaterial;
namespace Assimp {
class Importer;
}

struct ModelSource {
    std::string directory;                      // of the file: material paths are relative to it
    std::unique_ptr<Assimp::Importer> importer; // owns the scene
    const aiScene* scene = nullptr;             // null when the file did not import
    std::string error;                          // Assimp's words when it did not
    Skeleton skeleton;
    std::vector<MeshData> meshes;
    std::map<std::string, DecodedImage> images; // by file: directory/material path
    BoundingSphere bounds;                      // model space, around every pose (modelBounds)

    ModelSource();
    ~ModelSource();
    ModelSource(ModelSource&& other) noexcept;
    ModelSource& operator=(ModelSource&& other) noexcept;
};

// Imports the file, decodes the diffuse and normal maps of its meshes' materials and works out
// what costs time to find from the meshes: the bounds and which meshes are closed. With
// decodedBefore, files named there are left out (an earlier model of the catalogue has them),
// and the files decoded here are added to it.
ModelSource readModelSource(const std::string& path,
                            std::set<std::string>* decodedBefore = nullptr);

// The material paths of one texture kind (an aiTextureType) that a material names, in order.
std::vector<std::string> materialTexturePaths(const aiMaterial* material, int type);
