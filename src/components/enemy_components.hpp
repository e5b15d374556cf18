// Infected people, their dead bodies, the points where they appear and the ways they follow.
#pragma once

#include <glm/vec3.hpp>

#include <array>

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
    // Contacts with the player reported since its progress was last looked at. A count rather
    // than a flag, so the struct has no padding bytes: the game's state is hashed as raw bytes.
    int playerContacts = 0;
};

struct Ragdoll {
    float timeLeft = 4.0f;
};

struct EnemySpawn {};

// The next corners of a living enemy's shortest way to the player, found again every so often.
struct EnemyPath {
    std::array<glm::vec3, 4> corners{};
    int count = 0;        // corners found; none: chase the player in a straight line
    int next = 0;         // the corner headed for
    bool endsWay = false; // the last corner is the way's end, not merely the last that fitted
    // The player stands at the way's end: once that corner is all that is left, the enemy heads
    // for wherever the player is now.
    bool endsAtPlayer = false;
    float refreshTimer = 0.0f; // seconds until the way is found again
};
