// When the menus' changes reach the player's file: at the end of an edit or on leaving its page,
// never while a slider moves, and only when something changed.
#include "app/settings_saver.hpp"

#include "settings/player_config.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SettingsSaverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("settings_saver_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(shipped()) << "[window]\nFIELD_OF_VIEW = 70\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path shipped() const { return folder_ / "settings.ini"; }
    fs::path player() const { return folder_ / "config" / "settings.ini"; }
    // The settings as the next start of the game reads them.
    PlayerSettings readBack() const {
        return loadPlayerSettings(PlayerConfig(shipped(), player()).values(), false);
    }

    fs::path folder_;
};

TEST_F(SettingsSaverTest, SavesWhenAnEditEndsOrItsPageIsLeft) {
    struct Case {
        const char* what;
        MenuPage page; // the menus start on the main page
        bool editDone;
        bool changed;
        bool saved;
    };
    const Case cases[] = {
        {"an edit that ends", MenuPage::main, true, true, true},
        {"a slider still held", MenuPage::main, false, true, false},
        {"a page left with the slider held", MenuPage::options, false, true, true},
        {"an edit that changed nothing", MenuPage::main, true, false, false},
        {"a page left with nothing changed", MenuPage::options, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(player().parent_path());
        PlayerConfig config(shipped(), player());
        PlayerSettings settings = loadPlayerSettings(config.values(), false);
        SettingsSaver saver(settings, &config);
        if (c.changed) {
            settings.view.fieldOfView = 90.0f;
        }
        saver.follow(settings, c.page, c.editDone);
        EXPECT_EQ(fs::exists(player()), c.saved);
    }
}

// What the file holds is known: a change back to the start's value is a change to save too.
TEST_F(SettingsSaverTest, AChangeBackIsSaved) {
    PlayerConfig config(shipped(), player());
    PlayerSettings settings = loadPlayerSettings(config.values(), false);
    SettingsSaver saver(settings, &config);
    settings.view.fieldOfView = 90.0f;
    saver.follow(settings, MenuPage::view, false);
    ASSERT_FLOAT_EQ(readBack().view.fieldOfView, 90.0f);
    settings.view.fieldOfView = 70.0f;
    saver.follow(settings, MenuPage::view, true);
    EXPECT_FLOAT_EQ(readBack().view.fieldOfView, 70.0f);
}

} // namespace
