// The player settings through the settings reader: defaults when unset, strict values, one line
// naming the key for every value refused.
#include "settings/player_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each test writes a small INI text to a temporary file, loads it through loadPlayerSettings and
// compares both the settings and everything printed on the way. Checking the output along with the
// values is what tells a silent default from a refused value, since both leave the same setting
// behind. The table of single values runs through a parameterised fixture derived from this one,
// and the last test also goes the other way, from changed settings back to INI keys.
class PlayerSettingsTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time off each other's file; tests
    // within one process run in turn and reuse the name.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("player_settings_test_" + std::to_string(::getpid()));

    PlayerSettings load(const std::string& text, std::string* output = nullptr) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read. Opening it truncates the file, which lets a test call load repeatedly without
        // leftovers from the previous text.
        std::ofstream(path) << text;
        ::testing::internal::CaptureStdout();
        PlayerSettings settings = loadPlayerSettings(path.string());
        const std::string printed = ::testing::internal::GetCapturedStdout();
        if (output != nullptr) {
            *output = printed;
        }
        return settings;
    }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(PlayerSettingsTest, NothingSetKeepsTodaysBehaviourSilently) {
    // Three ways of setting nothing: an empty file, a key these checks do not cover, and sections
    // without keys.
    for (const char* text : {"", "[window]\nWIDTH = 1024\n", "[controls]\n[audio]\n"}) {
        SCOPED_TRACE(text);
        std::string output;
        const PlayerSettings settings = load(text, &output);
        EXPECT_EQ(settings.controls.sensitivity, 1.0f);
        EXPECT_FALSE(settings.controls.invertMouse);
        EXPECT_EQ(settings.volume, 1.0f);
        // Unset is a state of its own, apart from false: it leaves the choice to the driver, while
        // false turns vsync off.
        EXPECT_FALSE(settings.vsync.has_value());
        EXPECT_EQ(output, "");
    }
    ::testing::internal::CaptureStdout();
    // A missing file is normal, not an error, so it must give the defaults without a line.
    const PlayerSettings missing = loadPlayerSettings("/nonexistent/settings.ini");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(missing.volume, 1.0f);
}

TEST_F(PlayerSettingsTest, EveryKeySet) {
    std::string output;
    const PlayerSettings settings = load("[controls]\nSENSITIVITY = 2.5\nINVERT_MOUSE = yes\n"
                                         "[audio]\nVOLUME = 0.25\n[window]\nVSYNC = off\n",
                                         &output);
    EXPECT_FLOAT_EQ(settings.controls.sensitivity, 2.5f);
    EXPECT_TRUE(settings.controls.invertMouse);
    EXPECT_FLOAT_EQ(settings.volume, 0.25f);
    // Stops the test here if the value is missing, since reading an empty optional on the next
    // line would be undefined.
    ASSERT_TRUE(settings.vsync.has_value());
    EXPECT_FALSE(*settings.vsync);
    EXPECT_EQ(output, "");
}

// One file text with all four settings expected from it, not only the one it sets, so a value that
// spills over into another setting is caught.
struct ValueCase {
    const char* file;
    float sensitivity;
    bool invertMouse;
    float volume;
    std::optional<bool> vsync;
    const char* message; // the whole output; empty when the value is taken
};

class PlayerSettingsValueTest : public PlayerSettingsTest,
                                public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PlayerSettingsValueTest, TakesOrRefusesTheValue) {
    const ValueCase& c = GetParam();
    std::string output;
    const PlayerSettings settings = load(c.file, &output);
    EXPECT_FLOAT_EQ(settings.controls.sensitivity, c.sensitivity);
    EXPECT_EQ(settings.controls.invertMouse, c.invertMouse);
    EXPECT_FLOAT_EQ(settings.volume, c.volume);
    EXPECT_EQ(settings.vsync, c.vsync);
    EXPECT_EQ(output, c.message);
}

// Expected both when VSYNC is absent and when its value is refused; only the message tells the two
// apart.
constexpr std::optional<bool> unset;

// A 1, false, 1 in a row is the default for sensitivity, mouse inversion and volume. SENSITIVITY =
// 0.01 must be taken although 0.01f is slightly below the double 0.01, so the lower limit has to
// be compared in matching precision. A key given twice reaches the reader as two lines, "0.5" and
// "0.2", and the message joins them with a space to stay on one line. In the last row volume falls
// back to 1 while sensitivity still becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSettingsValueTest,
    ::testing::Values(
        // Ranges, at and beyond their ends.
        ValueCase{"[audio]\nVOLUME = 0\n", 1, false, 0, unset, ""},
        ValueCase{"[audio]\nVOLUME = 1\n", 1, false, 1, unset, ""},
        ValueCase{"[audio]\nVOLUME = 1.01\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"1.01\" is not a number from 0 to 1; using 1\n"},
        ValueCase{"[audio]\nVOLUME = -0.5\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"-0.5\" is not a number from 0 to 1; using 1\n"},
        ValueCase{"[controls]\nSENSITIVITY = 100\n", 100, false, 1, unset, ""},
        ValueCase{"[controls]\nSENSITIVITY = 0.05\n", 0.05f, false, 1, unset, ""},
        ValueCase{"[controls]\nSENSITIVITY = 0.01\n", 0.01f, false, 1, unset, ""},
        ValueCase{"[controls]\nSENSITIVITY = 0\n", 1, false, 1, unset,
                  "Settings: SENSITIVITY = \"0\" is not a number from 0.01 to 100; using 1\n"},
        // Above zero as a double, but zero once it is the float the game turns the view with.
        ValueCase{"[controls]\nSENSITIVITY = 1e-300\n", 1, false, 1, unset,
                  "Settings: SENSITIVITY = \"1e-300\" is not a number from 0.01 to 100; using "
                  "1\n"},
        ValueCase{"[controls]\nSENSITIVITY = 0.009\n", 1, false, 1, unset,
                  "Settings: SENSITIVITY = \"0.009\" is not a number from 0.01 to 100; using "
                  "1\n"},
        ValueCase{"[controls]\nSENSITIVITY = 100.5\n", 1, false, 1, unset,
                  "Settings: SENSITIVITY = \"100.5\" is not a number from 0.01 to 100; "
                  "using 1\n"},
        // Unreadable numbers: words, trailing text, nothing, non-finite values.
        ValueCase{"[audio]\nVOLUME = loud\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"loud\" is not a number from 0 to 1; using 1\n"},
        ValueCase{"[audio]\nVOLUME = 0.5x\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"0.5x\" is not a number from 0 to 1; using 1\n"},
        ValueCase{"[audio]\nVOLUME =\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"\" is not a number from 0 to 1; using 1\n"},
        ValueCase{"[audio]\nVOLUME = nan\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"nan\" is not a number from 0 to 1; using 1\n"},
        ValueCase{"[controls]\nSENSITIVITY = inf\n", 1, false, 1, unset,
                  "Settings: SENSITIVITY = \"inf\" is not a number from 0.01 to 100; "
                  "using 1\n"},
        // Booleans take the reader's words in any case.
        ValueCase{"[Controls]\ninvert_mouse = TRUE\n", 1, true, 1, unset, ""},
        ValueCase{"[controls]\nINVERT_MOUSE = 0\n", 1, false, 1, unset, ""},
        ValueCase{"[controls]\nINVERT_MOUSE = maybe\n", 1, false, 1, unset,
                  "Settings: INVERT_MOUSE = \"maybe\" is not true or false; using false\n"},
        ValueCase{"[window]\nVSYNC = on\n", 1, false, 1, true, ""},
        ValueCase{"[window]\nVSYNC = sometimes\n", 1, false, 1, unset,
                  "Settings: VSYNC = \"sometimes\" is not true or false; using the driver's "
                  "default\n"},
        // A key in the wrong section is not the key; a key given twice is refused on one line.
        ValueCase{"[window]\nVOLUME = 0.5\n", 1, false, 1, unset, ""},
        ValueCase{"[audio]\nVOLUME = 0.5\nVOLUME = 0.2\n", 1, false, 1, unset,
                  "Settings: VOLUME = \"0.5 0.2\" is not a number from 0 to 1; using 1\n"},
        // One refused value leaves the others alone.
        ValueCase{"[audio]\nVOLUME = 2\n[controls]\nSENSITIVITY = 3\n", 3, false, 1, unset,
                  "Settings: VOLUME = \"2\" is not a number from 0 to 1; using 1\n"}));

TEST_F(PlayerSettingsTest, GameplayKeysAreReadAndWrittenOnlyWhenChanged) {
    struct Case {
        const char* file;
        GameplaySettings expected;
        const char* message;
    };
    // Empty braces expect the defaults: normal, with both effects on. "Hard" with a capital shows
    // that the words are read in any case, and the file with only DIFFICULTY = easy that the other
    // two keys keep their defaults.
    for (const Case& c :
         {Case{"", {}, ""},
          Case{"[gameplay]\nDIFFICULTY = Hard\nSCREEN_EFFECTS = off\nHIT_MARKER = false\n",
               {Difficulty::hard, false, false},
               ""},
          Case{"[gameplay]\nDIFFICULTY = easy\n", {Difficulty::easy, true, true}, ""},
          Case{"[gameplay]\nDIFFICULTY = brutal\n",
               {},
               "Settings: DIFFICULTY = \"brutal\" is not easy, normal or hard; using normal\n"}}) {
        SCOPED_TRACE(c.file);
        std::string output;
        const PlayerSettings settings = load(c.file, &output);
        EXPECT_EQ(settings.gameplay, c.expected);
        EXPECT_EQ(output, c.message);
    }

    PlayerSettings hard;
    hard.gameplay.difficulty = Difficulty::hard;
    // The second argument is the baseline. The two differ in difficulty alone, so exactly one
    // entry may come out; a second would mean that an unchanged key is written too.
    const IniValues changed = changedValues(hard, PlayerSettings{});
    // Must be an ASSERT, because the lines below index the first entry.
    ASSERT_EQ(changed.entries().size(), 1u);
    EXPECT_EQ(changed.entries()[0].section, "gameplay");
    EXPECT_EQ(changed.entries()[0].key, "DIFFICULTY");
    // Written in lower case, a form the reader accepts, so the saved value can be loaded again.
    EXPECT_EQ(changed.entries()[0].value, "hard");
}

} // namespace
