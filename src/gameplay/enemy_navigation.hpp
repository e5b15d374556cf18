// The enemies' navigation mesh of the level. Building it takes a few hundred milliseconds, so
// it is baked into Resources/ (scripts/bake-navigation.sh) and read at start-up, after a check
// that it was made from this very level.
#pragma once

#include "navigation/navigation_mesh.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <memory>
#include <string>

inline constexpr const char* enemyNavigationPath = "Resources/navigation/level.navmesh";

// The enemies as walkers: their capsule, with a margin round corners so that it does not scrape.
NavigationAgent enemyWalker();

// The level as the enemies meet it: every static body of the world that stops an enemy.
StaticTriangles enemyObstacles(const btCollisionWorld& world);

// The mesh of the file at bakedPath when it was made from the world's level; otherwise one
// built here, after a line on standard output that names the file and says what is wrong.
std::unique_ptr<NavigationMesh> loadEnemyNavigation(const btCollisionWorld& world,
                                                    const std::string& bakedPath);

// Builds the mesh of the world's level and writes it to path; false if that fails.
bool bakeEnemyNavigation(const btCollisionWorld& world, const std::string& path);
