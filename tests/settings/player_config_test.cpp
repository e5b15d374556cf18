// The player's settings file over the shipped one: only changed keys saved, the file replaced
// whole or not at all, and a damaged, unreadable or unwritable file never more than one line.
#include "settings/player_config.hpp"

#include "input/gamepad_state.hpp"
#include "platform/atomic_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayerConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("player_config_test_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "shipped");
        shipped = folder / "shipped" / "settings.ini";
        std::ofstream(shipped) << "[window]\nWIDTH = 1280\nHEIGHT = 720\nBRIGHTNESS = 0.5\n";
        player = folder / "config" / "quarantor" / "settings.ini";
    }
    void TearDown() override { fs::remove_all(folder); }

    void writePlayer(const std::string& text) {
        fs::create_directories(player.parent_path());
        std::ofstream(player) << text;
    }

    // The config as the game reads it at start-up, with what it printed.
    PlayerConfig open(std::string& output) {
        ::testing::internal::CaptureStdout();
        PlayerConfig config(shipped, player);
        output = ::testing::internal::GetCapturedStdout();
        return config;
    }

    fs::path folder;
    fs::path shipped;
    fs::path player;
};

TEST(PlayerConfigPath, FollowsTheXdgRules) {
    EXPECT_EQ(playerConfigPath("/x/conf", "/home/p"), fs::path("/x/conf/quarantor/settings.ini"));
    EXPECT_EQ(playerConfigPath(nullptr, "/home/p"),
              fs::path("/home/p/.config/quarantor/settings.ini"));
    // A relative folder is no XDG folder.
    EXPECT_EQ(playerConfigPath("conf", "/home/p"),
              fs::path("/home/p/.config/quarantor/settings.ini"));
    EXPECT_EQ(playerConfigPath(nullptr, ""), std::nullopt);
    EXPECT_EQ(playerConfigPath(nullptr, nullptr), std::nullopt);
}

TEST_F(PlayerConfigTest, ThePlayersKeysLieOverTheShippedOnes) {
    writePlayer("[window]\nBRIGHTNESS = 0.8\n[controls]\nsensitivity = 2.5\n");
    std::string output;
    const PlayerConfig config = open(output);
    EXPECT_EQ(output, "");
    const PlayerSettings settings = loadPlayerSettings(config.values());
    EXPECT_FLOAT_EQ(settings.view.brightness, 0.8f);
    EXPECT_FLOAT_EQ(settings.controls.sensitivity, 2.5f);
    EXPECT_EQ(settings.display.width, 1280); // from the shipped file, untouched
    EXPECT_FLOAT_EQ(config.defaults().view.brightness, 0.5f);
    EXPECT_FLOAT_EQ(config.defaults().controls.sensitivity, 1.0f);
}

TEST_F(PlayerConfigTest, SavesExactlyTheKeysThatDifferFromTheShippedOnes) {
    std::string output;
    PlayerConfig config = open(output);
    PlayerSettings settings = loadPlayerSettings(config.values());
    settings.controls.sensitivity = 2.0f;
    settings.effectsVolume = 0.5f;
    settings.view.fieldOfView = 90.0f;
    settings.display.width = 1280; // the shipped value: not a change
    ASSERT_TRUE(config.save(settings));
    const IniFile saved = readIniFile(player);
    ASSERT_EQ(saved.status, IniFileStatus::read);
    IniValues expected;
    expected.set("controls", "SENSITIVITY", "2");
    expected.set("audio", "EFFECTS_VOLUME", "0.5");
    expected.set("window", "FIELD_OF_VIEW", "90");
    EXPECT_EQ(saved.values.text(), expected.text());
    EXPECT_EQ(contents(shipped), "[window]\nWIDTH = 1280\nHEIGHT = 720\nBRIGHTNESS = 0.5\n");

    // What is saved reads back as what was chosen, the float to the last bit.
    settings.view.brightness = 0.3f;
    ASSERT_TRUE(config.save(settings));
    std::string reopened;
    const PlayerSettings read = loadPlayerSettings(open(reopened).values());
    EXPECT_EQ(read.view.brightness, 0.3f);
    EXPECT_EQ(read.controls.sensitivity, 2.0f);

    // Back to the defaults: the keys saved before keep their lines, with the default values.
    ASSERT_TRUE(config.save(config.defaults()));
    const IniValues reset = readIniFile(player).values;
    EXPECT_EQ(reset.entries().size(), 4u);
    const std::string* sensitivity = reset.find("controls", "SENSITIVITY");
    const std::string* brightness = reset.find("window", "BRIGHTNESS");
    ASSERT_TRUE(sensitivity != nullptr && brightness != nullptr) << reset.text();
    EXPECT_EQ(*sensitivity, "1");
    EXPECT_EQ(*brightness, "0.5");
    EXPECT_EQ(loadPlayerSettings(open(reopened).values()), config.defaults());
}

TEST_F(PlayerConfigTest, ADamagedFileGivesOneLineTheDefaultsAndIsKeptAsBad) {
    const std::string damaged = "[controls]\nSENSITIVITY = 3\nthis line is no setting\n";
    writePlayer(damaged);
    std::string output;
    PlayerConfig config = open(output);
    EXPECT_EQ(output, "Settings: " + player.string() +
                          " is damaged at line 3; using the shipped settings\n");
    PlayerSettings settings = loadPlayerSettings(config.values());
    EXPECT_EQ(settings.controls.sensitivity, 1.0f); // nothing of the damaged file is used
    settings.musicVolume = 0.25f;
    ASSERT_TRUE(config.save(settings));
    fs::path bad = player;
    bad += ".bad";
    EXPECT_EQ(contents(bad), damaged);
    EXPECT_EQ(*readIniFile(player).values.find("audio", "MUSIC_VOLUME"), "0.25");
    // The damaged file is kept once: a second save leaves it be.
    settings.musicVolume = 0.5f;
    ASSERT_TRUE(config.save(settings));
    EXPECT_EQ(contents(bad), damaged);
}

TEST_F(PlayerConfigTest, AnUnreadableFileGivesOneLineAndTheDefaults) {
    fs::create_directories(player); // a folder where the file should be
    std::string output;
    const PlayerConfig config = open(output);
    EXPECT_EQ(output, "Settings: cannot read " + player.string() +
                          " (Is a directory); using the shipped settings\n");
    EXPECT_EQ(loadPlayerSettings(config.values()).display.width, 1280);
}

// The player's own lines stay as they were, line endings and all; only what changed is written.
TEST_F(PlayerConfigTest, ASaveKeepsTheFileAndRewritesOnlyTheValuesThatChanged) {
    writePlayer("; my settings\r\n"
                "[window]\r\n"
                "REFRESH_RATE = 144\r\n"
                "BRIGHTNESS = 0.8 ; darker rooms\r\n"
                "Width=1024\r\n"
                "\r\n"
                "[controls]\r\n"
                "SENSITIVITY = 2.50\r\n");
    std::string output;
    PlayerConfig config = open(output);
    PlayerSettings settings = loadPlayerSettings(config.values());
    settings.view.brightness = 0.6f;
    settings.view.fieldOfView = 90.0f;
    settings.volume = 0.5f;
    ASSERT_TRUE(config.save(settings));
    EXPECT_EQ(contents(player), "; my settings\r\n"
                                "[window]\r\n"
                                "REFRESH_RATE = 144\r\n"
                                "BRIGHTNESS = 0.6 ; darker rooms\r\n"
                                "Width=1024\r\n"
                                "FIELD_OF_VIEW = 90\r\n"
                                "\r\n"
                                "[controls]\r\n"
                                "SENSITIVITY = 2.50\r\n"
                                "\r\n"
                                "[audio]\r\n"
                                "VOLUME = 0.5\r\n");
    std::string reopened;
    EXPECT_EQ(loadPlayerSettings(open(reopened).values()), settings);
    EXPECT_EQ(reopened, "");
}

// A key set back to its default keeps its line with the default value; a key the settings leave
// unset goes, since only its absence unsets it.
TEST_F(PlayerConfigTest, BackToTheDefaultsTheKeysStayWithDefaultValues) {
    writePlayer("[controls]\nSENSITIVITY = 2.5\nINVERT_MOUSE = yes\n"
                "[window]\nVSYNC = on\nREFRESH_RATE = 75\n");
    std::string output;
    PlayerConfig config = open(output);
    ASSERT_TRUE(config.save(config.defaults()));
    EXPECT_EQ(contents(player), "[controls]\nSENSITIVITY = 1\nINVERT_MOUSE = false\n"
                                "[window]\nREFRESH_RATE = 75\n");
    // The file's own key is no menu's: it stays, and still counts.
    PlayerSettings expected = config.defaults();
    expected.display.refreshRate = 75.0f;
    std::string reopened;
    EXPECT_EQ(loadPlayerSettings(open(reopened).values()), expected);
}

// The player may edit the file while the game runs: the save builds on the file as it is then.
TEST_F(PlayerConfigTest, ASaveReadsTheFileAgain) {
    writePlayer("[audio]\nVOLUME = 0.5\n");
    std::string output;
    PlayerConfig config = open(output);
    PlayerSettings settings = loadPlayerSettings(config.values());
    writePlayer(
        "; edited while the game ran\n[audio]\nVOLUME = 0.5\n[window]\nREFRESH_RATE = 75\n");
    settings.effectsVolume = 0.4f;
    ASSERT_TRUE(config.save(settings));
    EXPECT_EQ(contents(player), "; edited while the game ran\n[audio]\nVOLUME = 0.5\n"
                                "EFFECTS_VOLUME = 0.4\n[window]\nREFRESH_RATE = 75\n");
}

// A key the menus do not show stays, and the one they do is added where the file would
// otherwise read differently, though it is the default.
TEST_F(PlayerConfigTest, AnOldFullscreenKeyStaysAndTheModeChosenIsAdded) {
    writePlayer("[window]\nFULLSCREEN = true\n");
    std::string output;
    PlayerConfig config = open(output);
    PlayerSettings settings = loadPlayerSettings(config.values());
    ASSERT_EQ(settings.display.mode, WindowMode::fullscreen);
    settings.display.mode = WindowMode::windowed;
    ASSERT_TRUE(config.save(settings));
    EXPECT_EQ(contents(player), "[window]\nFULLSCREEN = true\nMODE = windowed\n");
    std::string reopened;
    EXPECT_EQ(loadPlayerSettings(open(reopened).values()).display.mode, WindowMode::windowed);
}

TEST_F(PlayerConfigTest, AnUnreadableFileIsKeptAsBadOnceANewOneIsWritten) {
    fs::create_directories(player / "inside"); // a folder where the file should be
    std::string output;
    PlayerConfig config = open(output);
    EXPECT_NE(output, "");
    PlayerSettings settings = loadPlayerSettings(config.values());
    settings.musicVolume = 0.25f;
    ASSERT_TRUE(config.save(settings));
    fs::path bad = player;
    bad += ".bad";
    EXPECT_TRUE(fs::is_directory(bad / "inside"));
    EXPECT_EQ(contents(player),
              "; Quarantor: the settings you changed in the game, over the shipped ones\n"
              "[audio]\nMUSIC_VOLUME = 0.25\n");
}

TEST_F(PlayerConfigTest, AnUnwritableFolderGivesOneLineForAllItsFailures) {
    // A plain file where the folder should be stops even root from writing.
    std::ofstream(folder / "config") << "not a folder";
    std::string output;
    PlayerConfig config = open(output);
    EXPECT_EQ(output, "");
    PlayerSettings settings = config.defaults();
    settings.controls.invertMouse = true;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(config.save(settings));
    EXPECT_FALSE(config.save(settings));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Settings: cannot save " + player.string() + " (", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(PlayerConfigTest, ReplacingAFileLeavesNoTemporaryFileBehind) {
    writePlayer("old");
    EXPECT_EQ(replaceFile(player, "new\n"), std::nullopt);
    EXPECT_EQ(contents(player), "new\n");
    // Renaming over a folder fails: the folder and no temporary file stay.
    const fs::path blocked = player.parent_path() / "blocked";
    fs::create_directories(blocked / "inside");
    EXPECT_NE(replaceFile(blocked, "text"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(blocked));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(player.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u); // settings.ini and blocked
}

TEST(IniValues, LayersKeysWithoutRegardToCase) {
    IniValues base = parseIniText("[window]\nWIDTH = 800\n[audio]\nVOLUME = 1\n").values;
    const IniValues top =
        parseIniText("[Audio]\nvolume = 0.5\n[controls]\nINVERT_MOUSE = on\n").values;
    base.overlay(top);
    EXPECT_EQ(base.text(),
              "[window]\nWIDTH = 800\n\n[audio]\nVOLUME = 0.5\n\n[controls]\nINVERT_MOUSE = on\n");
    // A key given twice keeps both values, so that the reader refuses it as before.
    const IniValues twice = parseIniText("[audio]\nVOLUME = 0.5\nVOLUME = 0.2\n").values;
    EXPECT_EQ(*twice.find("AUDIO", "Volume"), "0.5\n0.2");
    EXPECT_EQ(twice.text(), "[audio]\nVOLUME = 0.5\nVOLUME = 0.2\n");
}

} // namespace

// Bindings go to [bindings] only where they differ from the defaults, and read back whole.
TEST_F(PlayerConfigTest, ChangedBindingsAndControlsRoundTrip) {
    std::string output;
    PlayerConfig config = open(output);
    PlayerSettings settings = loadPlayerSettings(config.values());
    bindInput(settings.controls.bindings, Action::forward, 0, keyBinding(73)); // I
    bindInput(settings.controls.bindings, Action::shoot, 1, padButtonBinding(padButtons::x));
    settings.controls.toggleRun = true;
    settings.controls.rawMouse = false;
    settings.controls.pad = {2.5f, true, 0.25f};
    ASSERT_TRUE(config.save(settings));
    IniValues expected;
    expected.set("controls", "RAW_MOUSE", "false");
    expected.set("controls", "RUN", "toggle");
    expected.set("controls", "PAD_LOOK_SPEED", "2.5");
    expected.set("controls", "PAD_INVERT", "true");
    expected.set("controls", "PAD_DEAD_ZONE", "0.25");
    expected.set("bindings", "FORWARD", "I, PAD_LEFT_Y-");
    expected.set("bindings", "SHOOT", "MOUSE_LEFT, PAD_X");
    EXPECT_EQ(readIniFile(player).values.text(), expected.text());

    std::string reopened;
    EXPECT_EQ(loadPlayerSettings(open(reopened).values()), settings);
    EXPECT_EQ(reopened, "");
}

TEST_F(PlayerConfigTest, AnUnreadableBindingKeepsItsDefaultWithOneLine) {
    writePlayer("[bindings]\nFORWARD = W, PAD_A, PAD_B\nJUMP = SPACEBAR\nBACK = NONE, MOUSE_4\n");
    std::string output;
    const PlayerConfig config = open(output);
    ::testing::internal::CaptureStdout();
    const PlayerSettings settings = loadPlayerSettings(config.values());
    const std::string lines = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines, "Settings: FORWARD = \"W, PAD_A, PAD_B\" is not one or two inputs such as W "
                     "or W, PAD_A; using the default\n"
                     "Settings: JUMP = \"SPACEBAR\" is not one or two inputs such as W or W, "
                     "PAD_A; using the default\n");
    const BindingTable defaults = defaultBindings();
    EXPECT_EQ(settings.controls.bindings.of(Action::forward), defaults.of(Action::forward));
    EXPECT_EQ(settings.controls.bindings.of(Action::jump), defaults.of(Action::jump));
    EXPECT_EQ(settings.controls.bindings.of(Action::back),
              (ActionBindings{InputBinding{}, mouseBinding(3)}));
}
