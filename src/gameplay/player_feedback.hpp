// The record of what the player should be told of play besides the counters: syringe hits, hurts
// and the side they came from, low hit points, a new wave, a pick-up. The rules note each event
// as it happens; once per playing frame the record's times run down in game time. The HUD only
// draws the record, and the sounds that go with it are played here and by the rules that note
// the events.
#pragma once

#include "components/feedback.hpp"
#include "ecs/ecs.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class SoundEngine;

inline constexpr float hitMarkerDuration = 0.2f;
inline constexpr float glowFadeIn = 0.08f;   // seconds from dark to full
inline constexpr float glowFadeOut = 0.5f;   // seconds from full to dark, once the hurt stops
inline constexpr float hurtSoundGap = 0.34f; // at most about three hurt sounds a second
inline constexpr float lowHealth = 25.0f;    // below it the edges pulse and the heart beats
inline constexpr float heartbeatPeriod = 1.2f;
inline constexpr float bannerDuration = 2.0f;
inline constexpr float pickupNameDuration = 2.0f;

inline constexpr const char* killSoundPath = "Resources/kill.mp3";
inline constexpr const char* hurtSoundPath = "Resources/hurt.mp3";
inline constexpr const char* heartbeatSoundPath = "Resources/heartbeat.mp3";
inline constexpr const char* waveSoundPath = "Resources/wave.mp3";
inline constexpr float killVolume = 0.2f;
inline constexpr float hurtVolume = 0.2f;
inline constexpr float heartbeatVolume = 0.2f;
inline constexpr float waveVolume = 0.2f;

// The game state's record, or null where a game state carries none (tests that build their
// own).
Feedback* gameFeedback(ecs::registry& registry);

// A syringe cured an enemy; finished: its hit points are gone with it.
void noteSyringeHit(Feedback& feedback, bool finished);

// Where attacker lies for a player at eye looking along yawDegrees (the camera's yaw): x to the
// right of the view, y ahead, unit length; (0, 0) when it stands exactly at the eye's x and z.
glm::vec2 hurtDirection(const glm::vec3& eye, float yawDegrees, const glm::vec3& attacker);

// How much a hurt from direction (as hurtDirection gives it) lights each edge, 0 to 1: the side
// it came from; one from straight ahead lights the top, one from behind the bottom. A hurt from
// nowhere in particular (0, 0) lights every edge.
std::array<float, screenEdgeCount> edgeShares(glm::vec2 direction);

// A hurt from direction. True when it is to be heard: not more often than every hurtSoundGap.
bool noteHurt(Feedback& feedback, glm::vec2 direction);

void noteWaveStart(Feedback& feedback, int wave);
void notePickup(Feedback& feedback, ItemType itemType);

// One playing frame of dt seconds for a player with hp hit points: the marks, banners and the
// hurt sound's gap run down, each edge's glow follows what the hurts ask of it, and below
// lowHealth the pulse's clock runs and sets the pulse. True when a heartbeat is due in this
// frame.
bool advanceFeedback(Feedback& feedback, float hp, float dt);

// How strongly the low-health pulse lights the edges now, 0 to 1: nothing at or above
// lowHealth, else a slow rise and fall, one per heartbeat, starting with the beat.
float lowHealthPulse(const Feedback& feedback, float hp);

// advanceFeedback on the game's record for its player, playing the heartbeat when it is due.
void updateFeedback(ecs::registry& registry, float dt, SoundEngine* sounds);
