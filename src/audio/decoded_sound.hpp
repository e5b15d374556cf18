// Sound files decoded into 16-bit PCM, the form OpenAL buffers take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedSound {
    std::vector<std::int16_t> samples; // interleaved frames
    int channels = 0;
    int sampleRate = 0;
};

// Reads the whole file through libsndfile (WAV, OGG, FLAC, MP3, ...). Files with more than two
// channels come back as mono, since OpenAL only plays mono and stereo buffers. Returns nothing
// when the file is missing, cannot be decoded or holds no frames.
std::optional<DecodedSound> decodeSoundFile(const std::string& path);

// The average of all channels: OpenAL positions only mono buffers in space.
DecodedSound downmixToMono(const DecodedSound& sound);
