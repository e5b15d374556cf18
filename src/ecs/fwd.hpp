// Forward declarations for headers that only pass the registry or entity ids around.
#pragma once

// The registry keeps EnTT's names (snake_case), so that game code reads as EnTT's does.
// NOLINTBEGIN(readability-identifier-naming)

#include <cstdint>

namespace ecs {

enum class entity : std::uint32_t;
class registry;

} // namespace ecs

// NOLINTEND(readability-identifier-naming)
