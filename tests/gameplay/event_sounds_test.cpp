// The sound each game event plays and at what volume, heard through OpenAL Soft's wave
// back-end: only the event's own file is present (a tone in place of the game's sound), so a
// wrong file is heard as silence and a wrong volume as a wrong loudness.
#include "assets/assets.hpp"
#include "audio/sound_slot.hpp"
#include "audio/sound_test_support.hpp"
#include "components/all.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/item_system.hpp"
#include "input/key_codes.hpp"
#include "input/scripted_input.hpp"
#include "player/crossbow.hpp"
#include "world/factories.hpp"
#include "world/level.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace sound_test;

namespace {

namespace fs = std::filesystem;

// Length of the test tone; each recording has to outlast it, so the wait in the test is derived
// from this value.
constexpr float toneSeconds = 0.3f;

struct EventCase {
    const char* name;
    const char* file; // under Resources/
    // Fraction of the loudness the same file has when played directly, not an absolute level.
    float volume;
    std::function<void(SoundEngine&, ecs::registry&, const Assets&)> event;
};

// Fires a real pick-up. The spawn point needs its ItemSpawn because creating and collecting an
// item update that point's occupied flag, and the player must be the first entity passed, since
// the reverse order picks nothing up.
void pickUp(SoundEngine& engine, ecs::registry& registry, const Assets& assets, ItemType type) {
    ItemSystem items(&assets, &engine);
    const ecs::entity player = createPlayer(&assets, registry);
    const ecs::entity point = registry.create();
    registry.emplace<ItemSpawn>(point);
    items.onCollision(registry, player, createItem(&assets, registry, {0, 1, 0}, type, point));
}

const EventCase events[] = {
    {"pick-up", "itemPickup.mp3", 0.2f,
     [](SoundEngine& engine, ecs::registry& registry, const Assets& assets) {
         pickUp(engine, registry, assets, ItemType::mask);
     }},
    {"food", "leberkas.mp3", 0.2f,
     [](SoundEngine& engine, ecs::registry& registry, const Assets& assets) {
         pickUp(engine, registry, assets, ItemType::food);
     }},
    {"syringe hit", "hit.mp3", 0.1f,
     [](SoundEngine& engine, ecs::registry& registry, const Assets& assets) {
         EnemyAiSystem enemies(&engine);
         const ecs::entity enemy = createEnemy(&assets, registry, {0, 1, 0});
         enemies.onCollision(registry, enemy,
                             createBullet(&assets, registry, {0, 1, 0}, {1, 0, 0}, 50.0f));
     }},
    {"shot", "crossbowShoot.mp3", 0.5f,
     [](SoundEngine& engine, ecs::registry& registry, const Assets& assets) {
         SoundSlot slot{&engine};
         ScriptedInput input;
         // Sticky mode latches the click, so it still counts when updateCrossbow reads the input
         // afterwards.
         input.setStickyMouseButtons(true);
         createGameState(registry);
         const ecs::entity player = createPlayer(&assets, registry);
         input.click(mouseButtons::left);
         const ControlSettings controls;
         ControlMemory memory;
         ActionReader actions(input, controls, memory);
         updateCrossbow(0.01f, actions, slot, &assets, registry, nullptr,
                        registry.get<Player>(player), registry.get<Transform>(player),
                        registry.get<Camera>(player));
     }},
};

class EventSoundTest : public ::testing::TestWithParam<EventCase> {
  protected:
    void SetUp() override { recordMixToWaveFile(); }
};

TEST_P(EventSoundTest, PlaysItsOwnFileAtItsVolume) {
    const EventCase& c = GetParam();
    const std::string tone = writeTone("event.wav", toneSeconds, 1);
    const fs::path workdir = scratchDirectory() / c.name;
    fs::create_directories(workdir / "Resources");
    // The tone keeps its wave data under the event's .mp3 name. Overwriting lets a rerun replace
    // the copy an earlier run left in the scratch directory.
    fs::copy_file(tone, workdir / "Resources" / c.file, fs::copy_options::overwrite_existing);
    const fs::path previous = fs::current_path();
    // Sound paths are relative, so changing the working directory makes Resources/ resolve to the
    // folder that holds just this one file.
    fs::current_path(workdir);

    // Records one engine run and returns the peak of the left channel. The sleep of 0.3 + 0.2 =
    // 0.5 s keeps the engine alive until the tone has played out.
    const auto heard = [&](const std::function<void(SoundEngine&)>& play) {
        return steadyPeak(recordEngine([&](SoundEngine& engine) {
                              play(engine);
                              std::this_thread::sleep_for(
                                  std::chrono::duration<float>(toneSeconds + 0.2f));
                          }).left);
    };
    // Reference recording: the same file played directly, so the tone's own amplitude cancels out
    // in the ratio below.
    const float fullVolume = heard([&](SoundEngine& engine) {
        ASSERT_TRUE(engine.play2D((fs::path("Resources") / c.file).string(), false));
    });
    const float played = heard([&](SoundEngine& engine) {
        Assets assets; // no models: the factories only store the pointers
        ecs::registry registry;
        c.event(engine, registry, assets);
    });
    // Restored before the assertions, because a failing ASSERT returns at once and would leave
    // later tests in the scratch directory.
    fs::current_path(previous);

    // Guards the division: with a silent reference the ratio would mean nothing.
    ASSERT_GT(fullVolume, 0.1f);
    // For food, 0.2 accepts ratios from 0.18 to 0.22. Silence gives 0, which fails even for the
    // quietest event at 0.1.
    EXPECT_NEAR(played / fullVolume, c.volume, 0.02f);
}

// Test names may hold only letters, digits and underscores, so "pick-up" becomes "pick_up" and
// "syringe hit" becomes "syringe_hit".
INSTANTIATE_TEST_SUITE_P(Events, EventSoundTest, ::testing::ValuesIn(events), [](const auto& test) {
    std::string name = test.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

} // namespace
