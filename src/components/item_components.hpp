// Pick-ups, the points they stand on and the carried shield model.
#pragma once

#include "ecs/ecs.hpp"

// The kinds of pick-up, in the order the spawner draws them (0 to itemTypeCount - 1).
enum class ItemType {
    shield,
    grenade,
    food,
    mask,
    fireRate,
    damage,
};

inline constexpr int itemTypeCount = 6;

// What the game calls each kind as it is picked up.
constexpr const char* itemName(ItemType type) {
    switch (type) {
    case ItemType::shield:
        return "Laptop shield";
    case ItemType::grenade:
        return "Book";
    case ItemType::food:
        return "Leberkas semmel";
    case ItemType::mask:
        return "Face mask";
    case ItemType::fireRate:
        return "Austro Zeneca: faster shots";
    case ItemType::damage:
        return "Pfeiser: stronger shots";
    }
    return "";
}

struct Item {
    ItemType type = ItemType::shield;
    ecs::entity spawn{ecs::null};
};

struct ItemSpawn {
    bool occupied = false;
};

struct Shield {};
