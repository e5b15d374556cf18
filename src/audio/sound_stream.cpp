// Feeding a source from a sound file a buffer at a time on a thread of its own. OpenAL Soft
// takes calls from any thread on the current context, so the feeder and the game share it, and
// the feeder takes the engine's lock around its calls so its errors stay its own. It decodes
// without the lock: the game's sounds never wait for the decoder.
#include "audio/sound_stream.hpp"

#include "audio/sound_buffer_cache.hpp"

#include <sndfile.h>

#include <algorithm>
#include <chrono>

namespace {

// How often the feeder looks for played buffers: a small share of the sound queued ahead.
constexpr std::chrono::milliseconds feedInterval{100};

} // namespace

std::unique_ptr<SoundStream> SoundStream::open(const std::string& path, bool looped,
                                               OpenAlLock& openAl) {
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
        new SoundStream(file, info.channels, info.samplerate, looped, openAl));
    if (openAl.check([&] {
            alGenBuffers(static_cast<ALsizei>(bufferCount), stream->buffers_.data());
        }) != AL_NO_ERROR) {
        stream->buffers_.fill(0);
        return nullptr;
    }
    while (stream->decodedBuffers_ < bufferCount && stream->decode()) {
        stream->upload(stream->buffers_.at(stream->decodedBuffers_));
        ++stream->decodedBuffers_;
    }
    if (stream->decodedBuffers_ == 0) {
        return nullptr;
    }
    return stream;
}

SoundStream::SoundStream(sf_private_tag* file, int channels, int sampleRate, bool looped,
                         OpenAlLock& openAl)
    : file_(file), looped_(looped), openAl_(&openAl) {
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

bool SoundStream::decode() {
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
        mono_ = downmixToMono(chunk_);
    }
    return true;
}

void SoundStream::upload(ALuint buffer) {
    bufferSamples(buffer, chunk_.channels > 2 ? mono_ : chunk_);
}

void SoundStream::feed() {
    std::size_t queued = decodedBuffers_;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The state first: a source found stopped has played every buffer it holds, so none
        // still queued is played twice when it starts again.
        ALint state = AL_STOPPED;
        ALint played = 0;
        std::array<ALuint, bufferCount> emptied{};
        const ALenum lookError = openAl_->check([&] {
            alGetSourcei(source_, AL_SOURCE_STATE, &state);
            alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
            played = std::clamp(played, ALint{0}, static_cast<ALint>(queued));
            alSourceUnqueueBuffers(source_, played, emptied.data());
        });
        // A look that failed tells nothing: the next one may.
        if (lookError == AL_NO_ERROR) {
            queued -= static_cast<std::size_t>(played);
            for (ALint i = 0; i < played && decode(); ++i) {
                const ALuint buffer = emptied.at(static_cast<std::size_t>(i));
                // A buffer that cannot be filled or queued is one buffer less ahead of the
                // mixer; the check only keeps its error from the game's own checks.
                if (openAl_->check([&] {
                        upload(buffer);
                        alSourceQueueBuffers(source_, 1, &buffer);
                    }) == AL_NO_ERROR) {
                    ++queued;
                }
            }
            if (state == AL_STOPPED) {
                if (queued == 0) {
                    finished_ = true;
                    return;
                }
                // The mixer ran dry before the feeder came back (a stalled machine): go on.
                openAl_->check([this] { alSourcePlay(source_); });
            }
        }
        wake_.wait_for(lock, feedInterval, [this] { return stopping_; });
    }
}
