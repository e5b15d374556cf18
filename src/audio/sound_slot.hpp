// The engine and the last sound started through it, for the crossbow's update: a grenade's
// throw sound is moved along with the grenade while it flies.
#pragma once

class Sound;
class SoundEngine;

struct SoundSlot {
    SoundEngine* engine = nullptr;
    Sound* lastSound = nullptr; // the slot holds a reference of its own to it
};

// Keeps `sound` (which may be null) as the slot's last sound: takes a reference to it and gives
// back the one to the sound it replaces. The stored sound stays valid after it has ended.
void storeLastSound(SoundSlot& slot, Sound* sound);

// Gives back the slot's reference at shutdown, before the engine is released.
void releaseLastSound(SoundSlot& slot);
