// The table of factors. Easy gives a player who is still learning the keys time to aim; Hard
// asks for the boosts and the books to be used well from the second wave on.
#include "gameplay/difficulty_scale.hpp"

#include <array>

namespace {

constexpr std::array<DifficultyScale, allDifficulties.size()> scales{{
    {.enemySpeed = 0.8f, .contactDamage = 0.5f, .spawnRate = 0.75f}, // easy
    {.enemySpeed = 1.0f, .contactDamage = 1.0f, .spawnRate = 1.0f},  // normal
    {.enemySpeed = 1.25f, .contactDamage = 1.5f, .spawnRate = 1.5f}, // hard
}};

} // namespace

DifficultyScale difficultyScale(Difficulty difficulty) {
    return scales.at(difficultyIndex(difficulty));
}
