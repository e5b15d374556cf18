// Fire-and-forget 2-D sounds.
#include "platform/play_and_forget.hpp"

#include "platform/sound.hpp"
#include "platform/sound_engine.hpp"

// Starts the sound, sets its volume and drops the handle at once; a null engine or a null sound
// does nothing.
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
