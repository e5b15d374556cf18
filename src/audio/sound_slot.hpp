// The engine and the last sound started through it, for the crossbow's update: a grenade's
// throw sound is moved along with the grenade while it flies.
#pragma once

#include "audio/sound_id.hpp"

class SoundEngine;

// The last sound may have ended and been let go by the engine long ago; moving it then does
// nothing (see sound_id.hpp).
struct SoundSlot {
    SoundEngine* engine = nullptr;
    SoundId lastSound{}; // none until a sound has been started through the slot
};
