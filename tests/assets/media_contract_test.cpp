// Checks the sky-box faces, the HUD font and the sound files under Resources/ the way the game
// loads them: stb_image for the faces (uploaded as RGB with the default 4-byte row alignment),
// FreeType at 48 px for the font, and a decoder for every sound.
#include <stb_image.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Upload order of the cube-map faces: +X, -X, +Y, -Y, +Z, -Z.
const std::array<std::string, 6> skyFaces = {"right.jpg",  "left.jpg",  "top.jpg",
                                             "bottom.jpg", "front.jpg", "back.jpg"};

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
};

Image loadSkyFace(const std::string& name) {
    Image image;
    // The game uploads the rows as stored, top row first.
    stbi_set_flip_vertically_on_load(0);
    const std::string path = "Resources/skybox/" + name;
    image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &image.channels, 0));
    return image;
}

class SkyFace : public testing::TestWithParam<std::string> {};

TEST_P(SkyFace, DecodesAsSquareRgbWithRowsInWholeWordsAndMatchesTheOtherFaces) {
    const Image face = loadSkyFace(GetParam());
    ASSERT_NE(face.pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(face.channels, 3);
    EXPECT_EQ(face.width, face.height);
    EXPECT_EQ(face.width % 4, 0) << "RGB rows must fill whole 4-byte units";

    const Image first = loadSkyFace(skyFaces[0]);
    ASSERT_NE(first.pixels, nullptr);
    EXPECT_EQ(face.width, first.width);
}

INSTANTIATE_TEST_SUITE_P(SkyFaces, SkyFace, testing::ValuesIn(skyFaces),
                         [](const testing::TestParamInfo<std::string>& face) {
                             return face.param.substr(0, face.param.find('.'));
                         });

// Texel coordinates (s, t in 0..1) of a direction on one cube face, following OpenGL's
// major-axis table; t = 0 is the image's first (top) row because it is uploaded first.
void faceCoords(std::size_t face, const std::array<float, 3>& d, float& s, float& t) {
    const float x = d[0], y = d[1], z = d[2];
    float sc = 0, tc = 0, ma = 1;
    switch (face) {
    case 0:
        sc = -z, tc = -y, ma = x;
        break;
    case 1:
        sc = z, tc = -y, ma = x;
        break;
    case 2:
        sc = x, tc = z, ma = y;
        break;
    case 3:
        sc = x, tc = -z, ma = y;
        break;
    case 4:
        sc = x, tc = -y, ma = z;
        break;
    default:
        sc = -x, tc = -y, ma = z;
        break;
    }
    s = (sc / std::fabs(ma) + 1.0f) * 0.5f;
    t = (tc / std::fabs(ma) + 1.0f) * 0.5f;
}

std::array<float, 3> texel(const Image& image, float s, float t) {
    const int column =
        std::clamp(static_cast<int>(s * static_cast<float>(image.width)), 0, image.width - 1);
    const int row =
        std::clamp(static_cast<int>(t * static_cast<float>(image.height)), 0, image.height - 1);
    const unsigned char* p = image.pixels.get() + (row * image.width + column) * 3;
    return {float(p[0]), float(p[1]), float(p[2])};
}

// A face that is swapped, mirrored or turned breaks the colour match along the cube's edges,
// which a player sees as a seam in the sky.
TEST(SkyFaces, MeetWithoutSeamsAlongEveryCubeEdge) {
    std::vector<Image> faces;
    for (const auto& name : skyFaces) {
        faces.push_back(loadSkyFace(name));
        ASSERT_NE(faces.back().pixels, nullptr) << name;
        ASSERT_EQ(faces.back().channels, 3) << name;
    }
    for (std::size_t axisA = 0; axisA < 3; ++axisA) {
        for (std::size_t axisB = axisA + 1; axisB < 3; ++axisB) {
            const std::size_t freeAxis = 3 - axisA - axisB;
            for (const float signA : {1.0f, -1.0f}) {
                for (const float signB : {1.0f, -1.0f}) {
                    const std::size_t faceA = 2 * axisA + (signA > 0 ? 0U : 1U);
                    const std::size_t faceB = 2 * axisB + (signB > 0 ? 0U : 1U);
                    double difference = 0;
                    const int samples = 256;
                    for (int i = 0; i < samples; ++i) {
                        std::array<float, 3> d{};
                        d[axisA] = signA;
                        d[axisB] = signB;
                        d[freeAxis] = -0.98f + 1.96f * (static_cast<float>(i) + 0.5f) / samples;
                        float sA, tA, sB, tB;
                        faceCoords(faceA, d, sA, tA);
                        faceCoords(faceB, d, sB, tB);
                        const auto a = texel(faces[faceA], sA, tA);
                        const auto b = texel(faces[faceB], sB, tB);
                        for (std::size_t c = 0; c < 3; ++c) {
                            difference += std::fabs(a[c] - b[c]);
                        }
                    }
                    EXPECT_LT(difference / (samples * 3), 6.0)
                        << skyFaces[faceA] << " and " << skyFaces[faceB] << " do not meet";
                }
            }
        }
    }
}

TEST(HudFont, RendersEveryPrintableAsciiGlyphAt48Pixels) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, "Resources/fonts/brassline.regular.otf", 0, &face), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 48), 0);

    // The game loads codes 0..127 and reports each failure; 32..126 must have real glyphs.
    for (FT_ULong code = 0; code < 128; ++code) {
        EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER), 0) << "code " << code;
        if (code < 32 || code > 126) {
            continue;
        }
        EXPECT_NE(FT_Get_Char_Index(face, code), 0u) << "no glyph for '" << char(code) << "'";
        EXPECT_GT(face->glyph->advance.x, 0) << "code " << code;
        if (code != ' ') {
            EXPECT_GT(face->glyph->bitmap.width * face->glyph->bitmap.rows, 0u)
                << "empty bitmap for '" << char(code) << "'";
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

struct SoundCase {
    std::string file;
    double minSeconds;
    double maxSeconds;
    bool mono; // positioned sounds need a single channel
};

struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples; // interleaved
    double seconds() const { return double(samples.size()) / channels / rate; }
};

DecodedSound decode(const std::string& path) {
    DecodedSound sound;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return sound;
    }
    sound.channels = info.channels;
    sound.rate = info.samplerate;
    // Count what the decoder delivers: an MP3 header can overstate the frame count.
    std::vector<float> chunk(static_cast<std::size_t>(4096 * std::max(1, info.channels)));
    sf_count_t frames = 0;
    while ((frames = sf_readf_float(file, chunk.data(), 4096)) > 0) {
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + frames * info.channels);
    }
    sf_close(file);
    return sound;
}

double rms(const std::vector<float>& samples, size_t begin, size_t end) {
    double sum = 0;
    for (size_t i = begin; i < end; ++i) {
        sum += double(samples[i]) * samples[i];
    }
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

class SoundFile : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, DecodesToAnAudibleUnclippedSignalOfSensibleLength) {
    const SoundCase& expected = GetParam();
    const DecodedSound sound = decode("Resources/" + expected.file);
    ASSERT_GT(sound.channels, 0) << "cannot open " << expected.file << ": " << sf_strerror(nullptr);
    ASSERT_FALSE(sound.samples.empty());
    if (expected.mono) {
        EXPECT_EQ(sound.channels, 1);
    }
    EXPECT_GE(sound.seconds(), expected.minSeconds);
    EXPECT_LE(sound.seconds(), expected.maxSeconds);

    float peak = 0;
    for (const float sample : sound.samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.1f) << "nearly silent";
    EXPECT_LE(peak, 1.0f) << "clipped";
    EXPECT_GT(rms(sound.samples, 0, sound.samples.size()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile,
                         testing::Values(SoundCase{"song.mp3", 30.0, 60.0, false},
                                         SoundCase{"itemPickup.mp3", 0.1, 2.0, false},
                                         SoundCase{"leberkas.mp3", 0.3, 3.0, false},
                                         SoundCase{"hit.mp3", 0.05, 1.0, false},
                                         SoundCase{"crossbowShoot.mp3", 0.1, 2.0, false},
                                         SoundCase{"hallelujah.mp3", 1.0, 6.0, true}),
                         [](const testing::TestParamInfo<SoundCase>& sound) {
                             return sound.param.file.substr(0, sound.param.file.find('.'));
                         });

// The music loops all game long, and a player that ignores the encoder's gapless tag inserts a
// few milliseconds of silence at the repeat: both ends must already be quiet so that no click
// is heard there.
TEST(SoundFiles, SongLoopEndsAreQuietSoTheRepeatDoesNotClick) {
    const DecodedSound song = decode("Resources/song.mp3");
    ASSERT_GT(song.channels, 0);
    const size_t edge = size_t(0.001 * song.rate) * static_cast<size_t>(song.channels);
    ASSERT_GT(song.samples.size(), 2 * edge);
    const auto peakOf = [&](size_t begin, size_t end) {
        return *std::max_element(song.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                 song.samples.begin() + static_cast<std::ptrdiff_t>(end),
                                 [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    };
    EXPECT_LT(std::fabs(peakOf(0, edge)), 0.05f);
    EXPECT_LT(std::fabs(peakOf(song.samples.size() - edge, song.samples.size())), 0.05f);
}

} // namespace
