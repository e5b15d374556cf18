// The sound slot's own reference to the last sound started through it.
#include "audio/sound_slot.hpp"

#include "audio/sound.hpp"

void storeLastSound(SoundSlot& slot, Sound* sound) {
    // Grab first: storing the sound the slot already holds must not free it.
    if (sound != nullptr) {
        sound->grab();
    }
    releaseLastSound(slot);
    slot.lastSound = sound;
}

void releaseLastSound(SoundSlot& slot) {
    if (slot.lastSound != nullptr) {
        slot.lastSound->drop();
        slot.lastSound = nullptr;
    }
}
