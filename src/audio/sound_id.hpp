// The name a caller keeps of a sound the engine plays. The engine owns every sound; an id only
// names one, by the place it plays in among the engine's sounds and by that place's generation.
// Once the engine has let the sound go (it ended, was stopped, or the engine went) the place's
// generation moves on and the id names nothing: whatever is asked of it does nothing, and its
// sound counts as finished. An id is a plain value: keeping, copying or forgetting one costs the
// engine nothing. It belongs to the engine that gave it.
#pragma once

#include <cstdint>

struct SoundId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // no place is at generation 0, so a default id names no sound

    // False for the id of a play that yielded no sound.
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SoundId&) const = default;
};
