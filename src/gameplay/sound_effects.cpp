// Fire-and-forget 2-D sounds for gameplay events.
#include "gameplay/sound_effects.hpp"

#include "app/platform/sound.hpp"
#include "app/platform/sound_engine.hpp"

void playSoundOnce(SoundEngine* engine, const char* path, float volume) {
    if (engine == nullptr) {
        return;
    }
    if (Sound* sound = engine->play2D(path, false)) {
        sound->setVolume(volume);
        // The handle is released only after the volume is set, as nothing here may touch it once
        // dropped.
        sound->drop();
    }
}
