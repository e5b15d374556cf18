// Projectiles: the flying syringe and the thrown grenade.
#pragma once

// How long a syringe may fly without meeting anything before it leaves the world.
inline constexpr float syringeLifetime = 10.0f;

struct Bullet {
    float damage = 0.0f;
    float timeLeft = syringeLifetime; // seconds; counts down by the frame time in every frame
};

struct Grenade {
    float damage = 150.0f;
    float fuse = 2.0f;
    float radius = 15.0f;
};
