// Fire-and-forget 2-D sounds for gameplay events (hits, pick-ups).
#pragma once

class SoundEngine;

// Plays the file once at the volume and lets go of the handle at once. Without an engine, or
// when the sound cannot start, nothing is heard and the caller goes on all the same.
void playSoundOnce(SoundEngine* engine, const char* path, float volume);
