// Every component type of the game in one include.
#pragma once

#include "world/components/best_result.hpp"
#include "world/components/drawable.hpp"
#include "world/components/enemy_components.hpp"
#include "world/components/game_state.hpp"
#include "world/components/item_components.hpp"
#include "world/components/physics_components.hpp"
#include "world/components/player_components.hpp"
#include "world/components/transform.hpp"
#include "world/components/weapon_components.hpp"
