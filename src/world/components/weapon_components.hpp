// Projectiles: the flying syringe and the thrown grenade.
#pragma once

struct Bullet {
    float damage = 0.0f;
};

struct Grenade {
    float damage = 150.0f;
    float fuse = 2.0f;
    float radius = 15.0f;
};
