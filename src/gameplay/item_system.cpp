// Item effects. Timers and food set their value rather than add to it; grenades and the two
// boosts add up without limit.
#include "gameplay/item_system.hpp"

#include "assets/assets.hpp"
#include "audio/play_and_forget.hpp"
#include "components/all.hpp"
#include "gameplay/player_feedback.hpp"
#include "world/emplace.hpp"

namespace {

constexpr const char* pickupSoundPath = "Resources/itemPickup.mp3";
constexpr const char* foodSoundPath = "Resources/leberkas.mp3";

// A second shield adds a second model at the same place; both go when the time runs out.
void attachShieldModel(const Assets* assets, ecs::registry& registry, ecs::entity player) {
    const ecs::entity shield = registry.create();
    Transform& transform =
        emplaceTransform(registry, shield, shieldModelPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                         glm::vec3(shieldModelScale));
    // Parented to the player, so the position above is an offset from the player and not a place
    // in the level.
    transform.parent = player;
    emplaceDrawable(registry, shield, assets->laptop, assets->shader);
    // updateTimedEffects finds the models by this component and destroys them once shieldTime is
    // below 0; without it the laptop would stay.
    registry.emplace<Shield>(shield);
}

// Setting against adding, in numbers: a shield taken with 12 seconds left gives 30, not 42, while
// two fire rate items raise fireRate by 1.0 in all.
void applyEffect(ItemType type, Player& player) {
    switch (type) {
    case ItemType::shield:
        player.shieldTime = shieldDuration;
        break;
    case ItemType::grenade:
        player.grenades += 1;
        break;
    case ItemType::food:
        player.hp = fullHealth;
        break;
    case ItemType::mask:
        player.maskTime = maskDuration;
        break;
    case ItemType::fireRate:
        player.rateBoosts += 1;
        player.fireRate += fireRateBoost;
        break;
    case ItemType::damage:
        player.damageBoosts += 1;
        player.damage += damageBoost;
        break;
    // A type with no case changes nothing on the player, yet onCollision still plays the sound and
    // destroys the item.
    default:
        break;
    }
}

} // namespace

// The player touching an item.
ItemSystem::ItemSystem(const Assets* models, SoundEngine* sounds)
    : CollisionHandler({{&componentKind<Player>, &componentKind<Item>}}), assets(models),
      soundEngine(sounds) {}

void ItemSystem::onCollision(ecs::registry& registry, ecs::entity first, ecs::entity second) {
    if (!registry.all_of<Player>(first) || !registry.all_of<Item>(second)) {
        return;
    }
    // A copy, so spawn and type stay readable whatever the patches and the new shield entity below
    // do to component storage.
    const Item item = registry.get<Item>(second);

    // The point may be gone or carry no ItemSpawn; then there is nothing to free and the pick-up
    // goes on.
    if (registry.valid(item.spawn) && registry.all_of<ItemSpawn>(item.spawn)) {
        registry.patch<ItemSpawn>(item.spawn, [](ItemSpawn& spawn) { spawn.occupied = false; });
    }
    registry.patch<Player>(first, [&item](Player& player) { applyEffect(item.type, player); });
    if (item.type == ItemType::shield) {
        attachShieldModel(assets, registry, first);
    }

    if (Feedback* feedback = gameFeedback(registry)) {
        notePickup(*feedback, item.type);
    }
    playAndForget(soundEngine, item.type == ItemType::food ? foodSoundPath : pickupSoundPath,
                  pickupVolume);
    registry.destroy(second);
}
