// Every component type of the game in one include.
#pragma once

#include "components/best_result.hpp"
#include "components/drawable.hpp"
#include "components/enemy_components.hpp"
#include "components/feedback.hpp"
#include "components/game_state.hpp"
#include "components/item_components.hpp"
#include "components/physics_components.hpp"
#include "components/player_components.hpp"
#include "components/transform.hpp"
#include "components/weapon_components.hpp"
