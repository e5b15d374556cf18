// Fire-and-forget 2-D sounds.
#include "audio/play_and_forget.hpp"

#include "audio/sound_engine.hpp"

void playAndForget(SoundEngine* engine, const char* path, float volume, bool looped,
                   SoundChannel channel) {
    if (engine == nullptr) {
        return;
    }
    // play2D runs first, since its result, the sound's id, is the argument that setVolume needs.
    engine->setVolume(engine->play2D(path, looped, channel), volume);
}
