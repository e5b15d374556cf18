// Feeding a source from a sound file a buffer at a time on a thread of its own. OpenAL Soft
// takes calls from any thread on the current context, so the feeder and the game share it.
#include "platform/sound_stream.hpp"

#include "platform/sound_buffer_cache.hpp"

#include <sndfile.h>

#include <chrono>

namespace {

// How often the feeder looks for played buffers: a small share of the sound queued ahead.
constexpr std::chrono::milliseconds feedInterval{100};

} // namespace

std::unique_ptr<SoundStream> SoundStream::open(const std::string& path, bool looped) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }
    std::unique_ptr<SoundStream> stream(
        new SoundStream(file, info.channels, info.samplerate, looped));
    alGetError();
    alGenBuffers(static_cast<ALsizei>(bufferCount), stream->buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        stream->buffers_.fill(0);
        return nullptr;
    }
    while (stream->decodedBuffers_ < bufferCount &&
           stream->fill(stream->buffers_.at(stream->decodedBuffers_))) {
        ++stream->decodedBuffers_;
    }
    if (stream->decodedBuffers_ == 0) {
        return nullptr;
    }
    return stream;
}

SoundStream::SoundStream(sf_private_tag* file, int channels, int sampleRate, bool looped)
    : file_(file), looped_(looped) {
    chunk_.channels = channels;
    chunk_.sampleRate = sampleRate;
}

SoundStream::~SoundStream() {
    stop();
    if (buffers_.front() != 0) {
        alDeleteBuffers(static_cast<ALsizei>(bufferCount), buffers_.data());
    }
    sf_close(file_);
}

void SoundStream::start(ALuint source) {
    source_ = source;
    alSourcei(source_, AL_LOOPING, AL_FALSE); // the stream loops the file, not the queue
    alSourceQueueBuffers(source_, static_cast<ALsizei>(decodedBuffers_), buffers_.data());
    alSourcePlay(source_);
    feeder_ = std::thread([this] { feed(); });
}

void SoundStream::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (feeder_.joinable()) {
        feeder_.join();
    }
    if (source_ != 0) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0); // takes every queued buffer off the source
        source_ = 0;
    }
}

bool SoundStream::fill(ALuint buffer) {
    const sf_count_t channels = chunk_.channels;
    const auto framesPerBuffer =
        static_cast<sf_count_t>(secondsPerBuffer * static_cast<float>(chunk_.sampleRate));
    std::vector<std::int16_t>& samples = chunk_.samples;
    samples.resize(static_cast<std::size_t>(framesPerBuffer * channels));
    sf_count_t frames = 0;
    bool rewound = false;
    while (frames < framesPerBuffer) {
        const sf_count_t read =
            sf_readf_short(file_, samples.data() + frames * channels, framesPerBuffer - frames);
        if (read > 0) {
            frames += read;
            rewound = false;
            continue;
        }
        // At the end: a looped file starts over, once per empty read, so a file that yields
        // nothing cannot spin here.
        if (!looped_ || rewound || sf_seek(file_, 0, SEEK_SET) < 0) {
            break;
        }
        rewound = true;
    }
    if (frames == 0) {
        return false;
    }
    samples.resize(static_cast<std::size_t>(frames * channels));
    // OpenAL plays only mono and stereo buffers.
    if (chunk_.channels > 2) {
        bufferSamples(buffer, downmixToMono(chunk_));
    } else {
        bufferSamples(buffer, chunk_);
    }
    return true;
}

void SoundStream::feed() {
    std::size_t queued = decodedBuffers_;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The state first: a source found stopped has played every buffer it holds, so none
        // still queued is played twice when it starts again.
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        ALint played = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
        for (; played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            --queued;
            if (fill(buffer)) {
                alSourceQueueBuffers(source_, 1, &buffer);
                ++queued;
            }
        }
        if (state == AL_STOPPED) {
            if (queued == 0) {
                finished_ = true;
                return;
            }
            // The mixer ran dry before the feeder came back (a stalled machine): go on.
            alSourcePlay(source_);
        }
        wake_.wait_for(lock, feedInterval, [this] { return stopping_; });
    }
}
