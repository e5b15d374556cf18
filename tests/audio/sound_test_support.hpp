// Helpers for the sound tests: tone files made on the spot and the mix that OpenAL Soft's wave
// back-end records, so the tests hear what the engine played without a sound card.
#pragma once

#include "audio/sound_engine.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sound_test {

constexpr int sampleRate = 44100;

// One directory per test process, removed when the process ends.
const std::filesystem::path& scratchDirectory();

// Sends every OpenAL device of this process to a wave file. OpenAL Soft reads its
// configuration once, at the first device, so this must run before any engine exists.
void recordMixToWaveFile();

// A 440 Hz sine of the given length and amplitude in every channel; returns its path.
std::string writeTone(const std::string& name, float seconds, int channels, float amplitude = 0.5f);

struct Mix {
    std::vector<float> left;
    std::vector<float> right;
};

// Runs `body` with a fresh engine, closes the device and reads back what it played.
Mix recordEngine(const std::function<void(SoundEngine&)>& body);

// The loudest sample once the sound has settled: the first block after the start is skipped,
// since a property set right after the play may reach the mixer one block late.
float steadyPeak(const std::vector<float>& channel);

// Frames from the first to the last audible sample.
std::size_t audibleFrames(const std::vector<float>& channel);

// Polls until the sound has ended (gives up after a few seconds so a fault cannot hang).
void waitUntilFinished(const SoundEngine& engine, SoundId sound);

} // namespace sound_test
