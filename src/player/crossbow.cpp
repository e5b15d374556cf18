// The crossbow's reload clock and shot, the grenade throw and the listener, in the order one
// frame needs them: the shot reads the cooldown after this frame's decrement, the animation
// shows the cooldown after a possible shot, and the grenades' fuses run last.
#include "player/crossbow.hpp"

#include "audio/sound_engine.hpp"
#include "audio/sound_slot.hpp"
#include "camera/camera_math.hpp"
#include "components/all.hpp"
#include "player/aim.hpp"
#include "player/grenade.hpp"
#include "world/factories.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* shotSoundPath = "Resources/crossbowShoot.mp3";
constexpr const char* throwSoundPath = "Resources/hallelujah.mp3";

// The syringe leaves the crossbow beside and below the eye and flies to the point under the
// cross-hair, so it lands where the player aims at any distance, also at point-blank range.
void shoot(SoundSlot& soundSlot, const Assets* assets, ecs::registry& registry,
           const btDiscreteDynamicsWorld* world, const Player& player, const glm::vec3& eye,
           const Camera& camera) {
    if (soundSlot.engine != nullptr) {
        soundSlot.lastSound = soundSlot.engine->play2D(shotSoundPath, false);
        soundSlot.engine->setVolume(soundSlot.lastSound, shotVolume);
    }
    const glm::vec3 start = syringeSpawnPoint(eye, camera);
    const glm::vec3 target =
        aimPoint(registry, world, eye, cameraBasis(camera.yaw, camera.pitch).front);
    // The target lies on the view ray and the muzzle does not, so the two never coincide.
    const glm::vec3 velocity = syringeSpeed * glm::normalize(target - start);
    createBullet(assets, registry, start, velocity, player.damage);
    registry.view<GameState>().each([](GameState& state) { state.shots += 1; });
}

void throwGrenade(SoundSlot& soundSlot, const Assets* assets, ecs::registry& registry,
                  const glm::vec3& eye, const Camera& camera) {
    const glm::vec3 position = grenadeSpawnPoint(eye, camera);
    const glm::vec3 velocity = grenadeSpeed * cameraBasis(camera.yaw, camera.pitch).front;
    createGrenade(assets, registry, position, -camera.yaw, velocity, thrownGrenadeDamage,
                  thrownGrenadeFuse);

    if (soundSlot.engine != nullptr) {
        soundSlot.lastSound = soundSlot.engine->play3D(throwSoundPath, position, false);
        soundSlot.engine->setMinDistance(soundSlot.lastSound, throwSoundMinDistance);
    }
}

bool spectating(ecs::registry& registry) {
    const ecs::entity state = registry.view<GameState>().front();
    return state != ecs::null && registry.get<GameState>(state).spectator;
}

} // namespace

glm::vec3 syringeSpawnPoint(const glm::vec3& eye, const Camera& camera) {
    const CameraBasis view = cameraBasis(camera.yaw, camera.pitch);
    return eye + 2.2f * view.front + 0.8f * view.right - 0.5f * view.up;
}

glm::vec3 grenadeSpawnPoint(const glm::vec3& eye, const Camera& camera) {
    const CameraBasis view = cameraBasis(camera.yaw, camera.pitch);
    return eye + view.front + 0.5f * view.right + glm::vec3(0.0f, -0.3f, 0.0f);
}

void updateCrossbow(float dt, ActionReader& actions, SoundSlot& soundSlot, const Assets* assets,
                    ecs::registry& registry, const btDiscreteDynamicsWorld* world, Player& player,
                    const Transform& transform, const Camera& camera) {
    const glm::vec3 eye = transform.position;

    player.shootCooldown -= dt;
    if (player.shootCooldown <= 0.0f && actions.held(Action::shoot)) {
        shoot(soundSlot, assets, registry, world, player, eye, camera);
        // A late shot does not make the next one come sooner.
        player.shootCooldown = 1.0f / player.fireRate;
    }

    // The crossbow's own clock would run on; it shows the reload instead.
    const float reload = std::min(1.0f, 1.0f - player.fireRate * player.shootCooldown);
    registry.view<Crossbow, Drawable>().each([reload](const Crossbow&, Drawable& drawable) {
        drawable.animate = false;
        drawable.animationTime = reload;
    });

    const bool ready = player.grenadeCooldown <= 0.0f;
    const int grenades = player.grenades;
    const bool spectator = spectating(registry);

    // A click reads pressed, then released at once: true once per click, after the button has
    // been let go, however short the click was. Holding the button does nothing.
    actions.input().setStickyMouseButtons(true);
    const bool clicked = actions.completed(Action::throwBook);

    if (ready && (grenades > 0 || spectator) && clicked) {
        throwGrenade(soundSlot, assets, registry, eye, camera);
        if (!spectator) {
            player.grenades -= 1;
        }
        player.grenadeCooldown = grenadeThrowCooldown;
    }

    if (soundSlot.engine != nullptr) {
        const glm::vec3 front = cameraBasis(camera.yaw, camera.pitch).front;
        soundSlot.engine->setListenerPosition(eye, {-front.x, front.y, -front.z}, glm::vec3(0.0f),
                                              {0.0f, 1.0f, 0.0f});
    }

    player.grenadeCooldown -= dt;

    registry.view<Grenade, Transform>().each(
        [&](ecs::entity entity, Grenade& grenade, const Transform& grenadeTransform) {
            updateGrenade(soundSlot, registry, dt, entity, grenade, grenadeTransform);
        });
}

void swayCrossbow(float t, const Crossbow& crossbow, Transform& transform) {
    transform.position = {crossbow.restPosition.x,
                          crossbow.restPosition.y + swayAmplitude * std::sin(2.0f * t + 1.0f),
                          crossbow.restPosition.z + swayAmplitude * std::sin(3.0f * t)};
}
