// The window keys the shipped file holds are read loosely: defaults for anything missing or
// unreadable, without a word; number prefixes; the reader's boolean words; keys matched without
// regard to case.
#include "settings/player_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Loads small ini files through loadPlayerSettings and checks the returned PlayerSettings. The
// helper load writes the text, captures standard output during the read and fails the test if
// anything was printed, so tests that use it check silence as well as values. A case that expects
// a message has to write its file and capture the output itself. The file is named after the
// process and removed after each test.
class WindowKeysTest : public ::testing::Test {
  protected:
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("window_keys_test_" + std::to_string(::getpid()));

    // The settings the file gives; nothing may be printed.
    PlayerSettings load(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before it is read.
        std::ofstream(path) << text;
        ::testing::internal::CaptureStdout();
        // GoogleTest allows one capture of standard output at a time, so the captured text must be
        // fetched before another capture starts.
        PlayerSettings settings = loadPlayerSettings(path.string());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        return settings;
    }
    // Also runs when a test wrote no file; remove then just returns false.
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(WindowKeysTest, MissingFileGivesDefaults) {
    // Goes around the helper, which would create a file.
    const PlayerSettings settings = loadPlayerSettings("/nonexistent/settings.ini");
    EXPECT_EQ(settings.display.width, 800);
    EXPECT_EQ(settings.display.height, 600);
    EXPECT_EQ(settings.display.refreshRate, 60.0f);
    EXPECT_EQ(settings.display.mode, WindowMode::windowed);
    EXPECT_EQ(settings.view.brightness, 0.5f);
}

TEST_F(WindowKeysTest, ExampleFileSetsEveryKey) {
    const PlayerSettings settings =
        load("[window]\nWIDTH = 1280\nHEIGHT = 720\nREFRESH_RATE = 75\nFULLSCREEN = true\n"
             "BRIGHTNESS = 0.8\n");
    EXPECT_EQ(settings.display.width, 1280);
    EXPECT_EQ(settings.display.height, 720);
    EXPECT_EQ(settings.display.refreshRate, 75.0f);
    // With no MODE in the file, FULLSCREEN = true alone selects the mode.
    EXPECT_EQ(settings.display.mode, WindowMode::fullscreen);
    EXPECT_FLOAT_EQ(settings.view.brightness, 0.8f);
}

// A line sets one of the two at most; the other is expected at its default, 800 or windowed.
struct ValueCase {
    const char* line;
    int width;
    WindowMode mode;
};

class WindowKeysValueTest : public WindowKeysTest,
                            public ::testing::WithParamInterface<ValueCase> {};

TEST_P(WindowKeysValueTest, ParsesLikeTheIniReader) {
    const PlayerSettings settings = load(std::string("[Window]\n") + GetParam().line + "\n");
    EXPECT_EQ(settings.display.width, GetParam().width);
    EXPECT_EQ(settings.display.mode, GetParam().mode);
}

constexpr WindowMode windowed = WindowMode::windowed;
constexpr WindowMode fullscreen = WindowMode::fullscreen;

// The limits follow from a width passing through a float before it becomes an int. 1e39 exceeds
// the largest float, about 3.4e38, and gives the default, while 1e30 fits and is held to the int
// range. The result is 2147483520, which is 2^31 - 128: floats just below 2^31 lie 128 apart, so
// this is the largest one an int can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowKeysValueTest,
    ::testing::Values(ValueCase{"WIDTH = 1024px", 1024, windowed}, // number prefix
                      ValueCase{"width = 640", 640, windowed},     // key case ignored
                      ValueCase{"WIDTH = 640.9", 640, windowed},   // truncated
                      ValueCase{"WIDTH = wide", 800, windowed},    // no number: default
                      ValueCase{"WIDTH = nan", 800, windowed},     // no finite number: default
                      ValueCase{"WIDTH = 1e400", 800, windowed},   // beyond a double
                      ValueCase{"WIDTH = 1e39", 800, windowed},    // beyond a float
                      // Far beyond any window, which then refuses to open, but still a number.
                      ValueCase{"WIDTH = 1e30", 2147483520, windowed},
                      ValueCase{"WIDTH = -1e30", -2147483520, windowed},
                      ValueCase{"FULLSCREEN = yes", 800, fullscreen},
                      ValueCase{"FULLSCREEN = ON", 800, fullscreen},
                      ValueCase{"FULLSCREEN = 1", 800, fullscreen},
                      ValueCase{"FULLSCREEN = maybe", 800, windowed},
                      ValueCase{"this line is not a key", 800, windowed}));

TEST_F(WindowKeysTest, MalformedLineKeepsTheKeysThatParsed) {
    const PlayerSettings settings = load("[window]\nWIDTH = 1024\n=== garbage\nHEIGHT = 700\n");
    EXPECT_EQ(settings.display.width, 1024);
    EXPECT_EQ(settings.display.height, 700);
}

TEST_F(WindowKeysTest, RefreshRateIsReadAsARealNumber) {
    const PlayerSettings settings = load("[window]\nREFRESH_RATE = 59.94\n");
    EXPECT_FLOAT_EQ(settings.display.refreshRate, 59.94f);
}

// MODE, when it can be read, decides over FULLSCREEN; when it cannot, FULLSCREEN stands.
TEST_F(WindowKeysTest, ModeDecidesOverFullscreen) {
    struct Case {
        const char* file;
        WindowMode mode;
    };
    // The rows put MODE both before and after FULLSCREEN, so the outcome cannot rest on which line
    // comes last.
    for (const Case& c :
         {Case{"[window]\nFULLSCREEN = true\nMODE = borderless\n", WindowMode::borderless},
          Case{"[window]\nMODE = windowed\nFULLSCREEN = true\n", windowed},
          Case{"[window]\nFULLSCREEN = false\nMODE = fullscreen\n", fullscreen}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(load(c.file).display.mode, c.mode);
    }
    // Written by hand because the helper would fail on the message this file causes.
    std::ofstream(path) << "[window]\nFULLSCREEN = true\nMODE = huge\n";
    ::testing::internal::CaptureStdout();
    // FULLSCREEN is true here, so falling back to it gives fullscreen, which the default,
    // windowed, could not be mistaken for.
    EXPECT_EQ(loadPlayerSettings(path.string()).display.mode, fullscreen);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Settings: MODE = \"huge\" is not windowed, fullscreen or borderless; using "
              "FULLSCREEN\n");
}

} // namespace
