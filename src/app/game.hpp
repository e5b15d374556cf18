// The game's long-lived objects and the frame that drives them. Created once by main. The members
// are declared in start-up order and go in reverse: the physics world before the registry its
// bodies point into, every owner of GL objects (the assets, then the window's own) before the
// window and GLFW.
#pragma once

#include "app/dynamic_resolution.hpp"
#include "app/frame_observer.hpp"
#include "app/game_recording.hpp"
#include "app/glfw_input.hpp"
#include "app/menu_controller.hpp"
#include "app/window.hpp"
#include "app/window_links.hpp"
#include "audio/sound_engine.hpp"
#include "audio/sound_slot.hpp"
#include "ecs/ecs.hpp"
#include "gameplay/best_result_keeper.hpp"
#include "gameplay/enemy_ai_system.hpp"
#include "gameplay/game_update.hpp"
#include "gameplay/item_system.hpp"
#include "navigation/navigation_mesh.hpp"
#include "physics/collision_record.hpp"
#include "physics/physics_system.hpp"
#include "platform/random.hpp"
#include "player/input_tape.hpp"
#include "render/asset_store.hpp"
#include "render/viewport.hpp"
#include "replay/replay.hpp"
#include "settings/player_config.hpp"
#include "settings/player_settings.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

struct GLFWwindow;

class Game {
  public:
    // Gameplay reads the window's keyboard and mouse, or the given input when there is one (the
    // timedemo's scripted player; it must outlive the game). A scripted game is nobody's result,
    // so it keeps no best result, and the desktop does not steer it: a lost focus does not
    // pause it.
    // The random engine starts from seed. A game played at the keys shows menus on its start,
    // death and pause screens, which change its settings while it runs and save them to config
    // (when given; it must outlive the game). A scripted game has no menus.
    Game(const PlayerSettings& settings, std::uint32_t seed, Input* scriptedInput = nullptr,
         PlayerConfig* config = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames on the wall clock until the window is asked to close. A game at the keys is
    // recorded meanwhile, and each game that ends is kept as a replay file.
    void run();

    // One frame, as run() plays it on the wall clock and the timedemo on its own: the restart
    // step, game update, physics and the death rule; the scene, HUD and frame-rate counter drawn
    // with the world's dt and shown, unless the window has no area; then the result followed.
    // frameTime is the previous frame's duration, previousFrameEnd the time at its end. The
    // observer sees the steps go by.
    void frame(float frameTime, float previousFrameEnd, FrameObserver& observer);
    // Between frames, once for each: the key, size and focus callbacks run in here and nowhere
    // else. While the window has no area it waits up to a frame's time for events instead.
    void pollEvents();
    // One frame of a recording, played as run() played it: its time step, its restarts, pause
    // and difficulty, and its input answers in place of the window's and the menus'. The frame
    // must hold events that unpackFrameEvents accepts.
    void playRecordedFrame(ReplayFrame& recorded, FrameObserver& observer);
    // How the game stands: wave, kills, shots, hits, time in play, fly mode and the state hash.
    ReplayResult result();
    // Playing a recording: a frame asked for answers its record lacks.
    bool recordingRanOut() const { return playbackTape_.ranOut(); }

    GLFWwindow* window() const;
    // The window's drawable size, as its framebuffer last reported it.
    const Viewport& viewport() const;
    // The percentage of the window's size the next frame's scene draws at.
    int renderScale() const;
    ecs::registry& entities() { return registry_; }
    const GameFlow& flow() const { return flow_; }
    const DisplaySwitches& display() const { return display_; }
    const PlayerSettings& settings() const { return settings_; }
    std::size_t bodyCount() const { return physics_->bodyCount(); }

  private:
    float simulate(float frameTime, float previousFrameEnd); // returns the world's dt
    void draw(float worldDt);
    void present();
    void followResult(); // the best result and the recording's file, once a game has ended
    void endRecordedGame();
    void restart();
    void waitForFrameCap(double frameStart) const;
    // The next frame's render scale: the player's, or dynamic resolution's given this frame's
    // drawing time.
    void chooseRenderScale(double drawSeconds);
    // What the window's callbacks reach, once all of it exists.
    WindowLinks windowLinks();

    // The frame's own state: the keys and the window's focus change it through links; the
    // menus change the settings.
    GameFlow flow_;
    DisplaySwitches display_;
    PlayerSettings settings_;
    DynamicResolution resolution_;
    WindowLinks links_; // filled at the end of start-up, before the first poll
    std::unique_ptr<SoundEngine> soundEngine_;
    Random random_;              // the one engine; it goes on across restarts
    bool followsFocus_;          // a lost focus pauses the game; not so for a scripted one
    bool spectatorMode_ = false; // survives restarts
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<GlfwInput> windowInput_;
    SoundSlot soundSlot_;
    AssetStore assets_;
    ecs::registry registry_;
    EnemyAiSystem enemyAi_;
    ItemSystem itemSystem_;
    CollisionRecord collisionRecord_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<NavigationMesh> navigation_; // the enemies' ground, from the level's bodies
    std::unique_ptr<GameContext> context_;
    std::unique_ptr<BestResultKeeper> bestResult_; // none in a scripted game
    std::unique_ptr<MenuController> menus_;        // none in a scripted game
    std::unique_ptr<GameRecording> recording_;     // a game at the keys only
    InputTape playbackTape_{InputTape::Mode::playing};
    ReplayFrame* replayed_ = nullptr; // the recorded frame being played, during its frame
    bool wasPlaying_ = false;
    float t_ = 0.0f;                 // the wall clock at the end of the last frame
    float dt_ = 0.0f;                // the last frame's duration
    float clock_ = 0.0f;             // the game's own clock: the sum of the frames' durations
    bool cursorJustCaptured_ = true; // the window captures the cursor as it opens
};
