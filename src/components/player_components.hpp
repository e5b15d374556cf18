// The player, its view and the crossbow it holds.
#pragma once

#include <glm/vec3.hpp>

// Camera angles and factory arguments are in degrees; everything converts with this one factor.
inline constexpr float radiansPerDegree = 0.017453292f;

struct Camera {
    float pitch = 0.0f; // degrees, kept within [-89, 89]
    float yaw = 0.0f;   // degrees, unbounded
    glm::vec3 eyeOffset{0.0f, 1.0f, 0.0f};
};

struct Player {
    float shootCooldown = 0.0f;
    float fireRate = 2.0f;
    float damage = 50.0f;
    float hp = 100.0f;
    float shieldTime = 0.0f;
    float maskTime = 0.0f;
    float grenadeCooldown = 0.0f;
    int grenades = 1;
    int rateBoosts = 0;
    int damageBoosts = 0;
};

struct Crossbow {
    glm::vec3 restPosition{0.7f, -0.3f, 0.4f};
};
