// Infected people, their dead bodies and the points where they appear.
#pragma once

struct Enemy {
    float maxSpeed = 5.0f;
    float chaseForce = 5000.0f;
    float hp = 100.0f;
    float yaw = 0.0f; // radians
};

struct Ragdoll {
    float timeLeft = 4.0f;
};

struct EnemySpawn {};
