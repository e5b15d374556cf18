// A long sound played straight from its file: a few short OpenAL buffers are decoded ahead of the
// source by a thread of the stream's own, so a song is never held whole in memory. That thread
// makes its OpenAL calls under the engine's lock (see openal_lock.hpp).
#pragma once

#include "audio/decoded_sound.hpp"
#include "audio/openal_lock.hpp"

#include <AL/al.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// libsndfile's SNDFILE, named so that its header stays out of the game's.
struct sf_private_tag;

class SoundStream {
  public:
    // Buffers queued on the source at a time, and the seconds each holds: two seconds of sound
    // ahead of the mixer, so a stall of the machine does not starve it.
    static constexpr std::size_t bufferCount = 4;
    static constexpr float secondsPerBuffer = 0.5f;

    // Opens the file and decodes its first buffers; null when it cannot be decoded or holds no
    // frames. Needs the sound engine's context to be current, and the engine's lock, which must
    // outlive the stream.
    static std::unique_ptr<SoundStream> open(const std::string& path, bool looped,
                                             OpenAlLock& openAl);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Queues the decoded buffers on the source, plays it and keeps it fed until the file ends
    // (for ever when looped) or stop() is called.
    void start(ALuint source);
    // Ends the feeding, stops the source and takes its buffers off it; the source stays. Not to
    // be called under the engine's lock: it waits for the feeder, which may wait for that lock.
    void stop();
    // True once the file has played to its end.
    bool finished() const { return finished_.load(); }

  private:
    SoundStream(sf_private_tag* file, int channels, int sampleRate, bool looped,
                OpenAlLock& openAl);
    // Decodes the next stretch of the file; false at the end of a file that does not loop (or one
    // that yields nothing). Makes no OpenAL call, so the feeder does it without the lock.
    bool decode();
    // Puts the stretch last decoded into the buffer.
    void upload(ALuint buffer);
    void feed();

    sf_private_tag* file_;
    bool looped_;
    OpenAlLock* openAl_;
    std::array<ALuint, bufferCount> buffers_{};
    std::size_t decodedBuffers_ = 0; // filled by open(), queued by start()
    DecodedSound chunk_; // the stretch being decoded, as the file has it; keeps its room
    DecodedSound mono_;  // the stretch mixed down, for a file of more than two channels
    ALuint source_ = 0;

    std::thread feeder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false; // under mutex_
    std::atomic<bool> finished_{false};
};
