// Infected people, their dead bodies and the points where they appear.
#pragma once

#include <glm/vec3.hpp>

struct Enemy {
    float maxSpeed = 5.0f;
    float chaseForce = 5000.0f;
    float hp = 100.0f;
    float yaw = 0.0f; // radians
    // How it gets on towards the player (enemy_progress): where it stood in the last frame, how
    // much closer it has come since its last whole step of progress, and for how long not.
    glm::vec3 lastPosition{0.0f};
    float closerBy = 0.0f;
    float withoutProgress = 0.0f; // seconds
};

struct Ragdoll {
    float timeLeft = 4.0f;
};

struct EnemySpawn {};
