// The project's entity-component registry, header-only and EnTT-shaped: include this one file.
#pragma once

#include "ecs/entity.hpp"
#include "ecs/registry.hpp"
#include "ecs/sigh.hpp"
#include "ecs/sparse_set.hpp"
#include "ecs/storage.hpp"
#include "ecs/view.hpp"
