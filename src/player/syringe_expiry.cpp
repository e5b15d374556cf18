// The end of a syringe that hit nothing: too old or fallen out of the level.
#include "player/syringe_expiry.hpp"

#include "components/transform.hpp"
#include "components/weapon_components.hpp"

void expireSyringes(ecs::registry& registry, float dt) {
    // From the last syringe to the first, so destroying the visited one is safe.
    auto& syringes = registry.storage<Bullet>();
    for (auto position = syringes.size(); position > 0; --position) {
        const ecs::entity syringe = syringes.at(position - 1);
        Bullet& bullet = syringes.get(syringe);
        bullet.timeLeft -= dt;
        const Transform* transform = registry.try_get<Transform>(syringe);
        const bool fallenOut = transform != nullptr && transform->position.y < syringeFloor;
        if (bullet.timeLeft < 0.0f || fallenOut) {
            registry.destroy(syringe);
        }
    }
}
