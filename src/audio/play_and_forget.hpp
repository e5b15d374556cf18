// Sounds nobody needs to touch after they start: music, hits, pick-ups.
#pragma once

#include "audio/sound_engine.hpp"

// Starts a 2-D sound at the volume and keeps no id of it. Without an engine, or when
// the sound cannot start, nothing is heard and the caller goes on all the same.
void playAndForget(SoundEngine* engine, const char* path, float volume, bool looped = false,
                   SoundChannel channel = SoundChannel::effects);
