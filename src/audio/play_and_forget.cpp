// Fire-and-forget 2-D sounds.
#include "audio/play_and_forget.hpp"

#include "audio/sound.hpp"
#include "audio/sound_engine.hpp"

void playAndForget(SoundEngine* engine, const char* path, float volume, bool looped,
                   SoundChannel channel) {
    if (engine == nullptr) {
        return;
    }
    if (Sound* sound = engine->play2D(path, looped, channel)) {
        sound->setVolume(volume);
        sound->drop();
    }
}
