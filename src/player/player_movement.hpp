// The player's actions to motion and view: velocity-driven walking, running, jumping, spectator
// flight, mouse look and the pad's right stick. Input arrives through the Input interface so that
// tests can script keys, mouse motion and pad states.
#pragma once

#include "ecs/ecs.hpp"
#include "input/input.hpp"
#include "player/action_reader.hpp"
#include "settings/player_settings.hpp"

#include <glm/vec2.hpp>

struct Camera;
struct RigidBody;

inline constexpr float walkSpeed = 5.5f;
inline constexpr float runSpeed = 13.75f;
inline constexpr float flySprintSpeed = 55.0f;
inline constexpr double slowFactor = 0.3; // multiplied in double, the result narrowed to float
inline constexpr float spectatorDescent = -5.0f; // vertical input of Left Control while flying
inline constexpr float jumpImpulse = 800.0f;     // 10 units/s upwards for the player's 80 kg
inline constexpr float maxJumpStartRise = 0.1f;  // no jump while rising faster than this
inline constexpr float groundProbeLength = 1.0f; // from the body's centre downwards
// Degrees the view turns per unit of cursor motion, whatever the frame length: the turn that
// 10 degrees per unit per second of frame time gave at 60 fps.
inline constexpr float lookDegreesPerUnit = 10.0f / 60.0f;
inline constexpr float maxPitch = 89.0f;
// Degrees a second the view turns with the right stick pushed fully, at look speed 1.
inline constexpr float padTurnDegreesPerSecond = 180.0f;
inline constexpr float playerGravity = -20.0f;

// Per-frame movement input, already multiplied by the speed when movePlayer sees it.
struct MovementInput {
    float strafe = 0.0f;   // + left, - right
    float forward = 0.0f;  // + forward, - back
    float vertical = 0.0f; // + jump, spectatorDescent for walking slowly while flying
};

// Once per playing frame; toggles spectatorMode on a completed press of F5 or the fly mode action
// and mirrors it into the GameState, which remembers that the game flew. Nothing here depends on
// the frame length but the pad's look: walking sets velocities, and the view turns by the cursor
// motion alone, scaled and flipped as the player's controls say. dt is the previous frame's.
void updatePlayerInput(bool& spectatorMode, ActionReader& actions, ecs::registry& registry,
                       float dt);

// The fly mode part of the player input alone: toggles spectatorMode once a press of F5 has
// ended (or a press of another fly mode input) and mirrors it into the GameState (spectator, and
// flew once it has been on). Also runs while the game is paused, where F5 keeps working.
void followSpectatorKey(bool& spectatorMode, ActionReader& actions, ecs::registry& registry);

// Whether run or walk slowly is on this frame: held, or switched by a completed press where the
// player chose toggling (remembered in on).
bool heldOrToggled(ActionReader& actions, Action action, bool toggles, bool& on);

// The view turn, in mouse units, that the pad's right stick gives over dt seconds.
glm::vec2 padLookMotion(const GamepadState& pad, const PadSettings& settings, float dt);

// The cursor motion as the view takes it: times the sensitivity, the vertical part flipped when
// the mouse is inverted.
glm::vec2 lookMotion(glm::vec2 cursorMotion, const ControlSettings& controls);

// Moves one player body and turns its camera. The body must exist.
void movePlayer(RigidBody& rigidBody, Camera& camera, bool spectatorMode,
                const MovementInput& movement, bool jump, glm::vec2 mouseMotion);
