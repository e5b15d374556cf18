/*
 * Writes the settings to the player's config, if there is one, when an edit ends or the page
 * changes and they differ from those last saved.
 */
#include "app/settings_saver.hpp"

#include "settings/player_config.hpp"

SettingsSaver::SettingsSaver(const PlayerSettings& saved, PlayerConfig* config)
    : saved_(saved), config_(config) {}

void SettingsSaver::follow(const PlayerSettings& settings, MenuPage page, bool editDone) {
    const bool leftPage = page != shownPage_;
    shownPage_ = page;
    if ((editDone || leftPage) && settings != saved_) {
        if (config_ != nullptr) {
            config_->save(settings);
        }
        saved_ = settings;
    }
}
