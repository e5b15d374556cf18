// Settings file rules: defaults for anything missing or unreadable, number prefixes, the
// reader's boolean words, and keys matched without regard to case.
#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Writes small ini files, loads them with loadSettings and checks the globals it fills, such as
// WIDTH and FULLSCREEN. Those globals outlive each test, so an expected default also shows that a
// load puts it back instead of leaving the previous test's value. The file is removed after each
// test.
class SettingsTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time from sharing one file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()));

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test loads it.
    void write(const std::string& text) { std::ofstream(path) << text; }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(SettingsTest, MissingFileGivesDefaults) {
    // None of these is a default, so a load that left the globals alone would fail.
    WIDTH = HEIGHT = REFRESH_RATE = BRIGHTNESS = -1.0f;
    FULLSCREEN = true;
    loadSettings("/nonexistent/settings.ini");
    EXPECT_EQ(WIDTH, 800.0f);
    EXPECT_EQ(HEIGHT, 600.0f);
    EXPECT_EQ(REFRESH_RATE, 60.0f);
    EXPECT_FALSE(FULLSCREEN);
    EXPECT_EQ(BRIGHTNESS, 0.5f);
}

TEST_F(SettingsTest, ExampleFileSetsEveryKey) {
    write("[window]\nWIDTH = 1280\nHEIGHT = 720\nREFRESH_RATE = 75\nFULLSCREEN = true\n"
          "BRIGHTNESS = 0.8\n");
    loadSettings(path.string());
    EXPECT_EQ(WIDTH, 1280.0f);
    EXPECT_EQ(HEIGHT, 720.0f);
    EXPECT_EQ(REFRESH_RATE, 75.0f);
    EXPECT_TRUE(FULLSCREEN);
    EXPECT_FLOAT_EQ(BRIGHTNESS, 0.8f);
}

// Each line can set one key at most; the other field then holds that key's default, 800 or false.
struct ValueCase {
    const char* line;
    float width;
    bool fullscreen;
};

class SettingsValueTest : public SettingsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValueTest, ParsesLikeTheIniReader) {
    // The heading's mixed case checks that sections, too, match without regard to case.
    write(std::string("[Window]\n") + GetParam().line + "\n");
    loadSettings(path.string());
    EXPECT_EQ(WIDTH, GetParam().width);
    EXPECT_EQ(FULLSCREEN, GetParam().fullscreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValueTest,
    ::testing::Values(ValueCase{"WIDTH = 1024px", 1024.0f, false}, // number prefix
                      ValueCase{"width = 640", 640.0f, false},     // key case ignored
                      ValueCase{"WIDTH = wide", 800.0f, false},    // no number: default
                      ValueCase{"FULLSCREEN = yes", 800.0f, true},
                      ValueCase{"FULLSCREEN = ON", 800.0f, true},
                      ValueCase{"FULLSCREEN = 1", 800.0f, true},
                      ValueCase{"FULLSCREEN = maybe", 800.0f, false},
                      ValueCase{"this line is not a key", 800.0f, false}));

// HEIGHT stands after the bad line, so reading must go on past it.
TEST_F(SettingsTest, MalformedLineKeepsTheKeysThatParsed) {
    write("[window]\nWIDTH = 1024\n=== garbage\nHEIGHT = 700\n");
    loadSettings(path.string());
    EXPECT_EQ(WIDTH, 1024.0f);
    EXPECT_EQ(HEIGHT, 700.0f);
}

TEST_F(SettingsTest, RefreshRateIsReadAsARealNumber) {
    write("[window]\nREFRESH_RATE = 59.94\n");
    loadSettings(path.string());
    EXPECT_FLOAT_EQ(REFRESH_RATE, 59.94f);
    EXPECT_EQ(static_cast<int>(REFRESH_RATE), 59); // the window hint truncates
}

} // namespace
