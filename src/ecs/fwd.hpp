// Forward declarations for headers that only pass the registry or entity ids around.
#pragma once

#include <cstdint>

namespace ecs {

enum class entity : std::uint32_t;
class registry;

} // namespace ecs
