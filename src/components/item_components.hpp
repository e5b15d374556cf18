// Pick-ups, the points they stand on and the carried shield model.
#pragma once

#include "ecs/ecs.hpp"

// The "Item" suffix keeps the kinds apart from the Shield and Grenade components.
enum ItemType : int {
    ShieldItem = 0,
    GrenadeItem = 1,
    FoodItem = 2,
    MaskItem = 3,
    FireRateItem = 4,
    DamageItem = 5,
};

struct Item {
    int type = 0; // an ItemType
    ecs::entity spawn{ecs::null};
};

struct ItemSpawn {
    bool occupied = false;
};

struct Shield {};
