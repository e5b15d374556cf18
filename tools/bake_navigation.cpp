// Bakes the enemies' navigation mesh of the level into the file named on the command line, from
// the level built as the game builds it (the world model read on the CPU). Run it from the
// repository root, where the model is; scripts/bake-navigation.sh does.
#include "gameplay/enemy_navigation.hpp"
#include "gameplay/level_scene.hpp"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bake_navigation FILE\n");
        return 2;
    }
    try {
        const gameplay_scene::LevelTriangles level;
        gameplay_scene::LevelScene scene;
        scene.startWorld(level);
        if (!bakeEnemyNavigation(scene.physics->collisionWorld(), argv[1])) {
            std::fprintf(stderr, "bake_navigation: cannot build or write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bake_navigation: %s\n", error.what());
        return 1;
    }
    std::printf("baked %s\n", argv[1]);
    return 0;
}
