// Tone files, wave-file capture and level measurements for the sound tests.
#include "audio/sound_test_support.hpp"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace sound_test {
namespace {

// Samples at or below this magnitude count as silence. It is about 33 steps of the 16-bit mix, so
// rounding noise does not pass for sound.
constexpr float audibleLevel = 1e-3f;
// Longer than one OpenAL Soft mixing block (1024 frames by default).
constexpr std::size_t settleFrames = 4096;

class ScratchDirectory {
  public:
    // mkdtemp writes the generated name over the X's in place, so the pattern must be a mutable
    // string, and path_ takes it only once the directory exists.
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sound_tests_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch directory");
        }
        path_ = pattern;
    }
    ~ScratchDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::filesystem::path mixFile() {
    return scratchDirectory() / "mix.wav";
}

} // namespace

const std::filesystem::path& scratchDirectory() {
    // Built at the first call and destroyed at normal process exit. If the constructor throws, the
    // next call tries again.
    static const ScratchDirectory directory;
    return directory.path();
}

void recordMixToWaveFile() {
    // The static's initialiser does the work once, so later calls, such as the one in each
    // recordEngine, cost nothing and leave the configuration alone.
    static const bool configured = [] {
        const auto config = scratchDirectory() / "alsoft.conf";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the variable below points to it.
        std::ofstream(config) << "[general]\n"
                                 "drivers = wave\n"
                                 "channels = stereo\n"
                                 "frequency = "
                              << sampleRate
                              << "\n"
                                 "sample-type = int16\n"
                                 "[wave]\n"
                                 "file = "
                              << mixFile().string() << "\n";
        // The 1 replaces any ALSOFT_CONF already in the environment.
        setenv("ALSOFT_CONF", config.c_str(), 1);
        return true;
    }();
    (void)configured;
}

std::string writeTone(const std::string& name, float seconds, int channels, float amplitude) {
    const auto path = (scratchDirectory() / name).string();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = name.ends_with(".mp3") ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III
                                         : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path);
    }
    // The fraction of a frame is cut off; 0.05 s at 44100 Hz gives 2205 frames.
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float value = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f *
                                                 static_cast<float>(frame) / sampleRate);
        // Frames are interleaved: the same value goes in once per channel before the next frame.
        samples.insert(samples.end(), static_cast<std::size_t>(channels), value);
    }
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
    return path;
}

Mix recordEngine(const std::function<void(SoundEngine&)>& body) {
    recordMixToWaveFile();
    {
        SoundEngine engine;
        if (!engine.hasDevice()) {
            throw std::runtime_error("the wave back-end gave no device");
        }
        body(engine);
    } // the wave writer completes its file when the device closes

    SF_INFO info{};
    SNDFILE* file = sf_open(mixFile().c_str(), SFM_READ, &info);
    // The loop below splits the samples in pairs, so anything but stereo is refused.
    if (file == nullptr || info.channels != 2) {
        throw std::runtime_error("cannot read the recorded mix");
    }
    Mix mix;
    std::vector<float> block(2 * 4096);
    for (;;) {
        // Counts frames, not samples. The last block may be shorter, so only the frames actually
        // read are copied.
        const sf_count_t frames = sf_readf_float(file, block.data(), 4096);
        if (frames <= 0) {
            break;
        }
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            mix.left.push_back(block[static_cast<std::size_t>(2 * frame)]);
            mix.right.push_back(block[static_cast<std::size_t>(2 * frame + 1)]);
        }
    }
    sf_close(file);
    return mix;
}

float steadyPeak(const std::vector<float>& channel) {
    const auto first = std::find_if(channel.begin(), channel.end(),
                                    [](float sample) { return std::abs(sample) > audibleLevel; });
    // Covers a silent channel too, where first is the end and the distance is 0. With 4096 frames
    // or fewer (about 93 ms) from the first audible sample on, nothing is left to measure.
    if (static_cast<std::size_t>(channel.end() - first) <= settleFrames) {
        return 0.0f;
    }
    float peak = 0.0f;
    for (auto it = first + settleFrames; it != channel.end(); ++it) {
        peak = std::max(peak, std::abs(*it));
    }
    return peak;
}

std::size_t audibleFrames(const std::vector<float>& channel) {
    const auto audible = [](float sample) { return std::abs(sample) > audibleLevel; };
    const auto first = std::find_if(channel.begin(), channel.end(), audible);
    if (first == channel.end()) {
        return 0;
    }
    // base() of the reverse iterator points one past the last audible sample, so the difference
    // includes both ends: audible samples at 10 and 12 give 13 - 10 = 3. Quiet samples in between
    // count as well.
    const auto last = std::find_if(channel.rbegin(), channel.rend(), audible).base();
    return static_cast<std::size_t>(last - first);
}

void waitUntilFinished(const SoundEngine& engine, SoundId sound) {
    // A timeout returns just like a finished sound, so a caller that cares must ask isFinished
    // again.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!engine.isFinished(sound) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace sound_test
