// Times count down without a floor and are tested with "above 0", like every timer of the game.
// The glow's wish fades at the glow's fading speed, so a single hurt lights its edge for a
// moment and a lasting touch keeps it lit.
#include "gameplay/player_feedback.hpp"

#include "audio/play_and_forget.hpp"
#include "components/game_state.hpp"
#include "components/player_components.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float pulseStrength = 0.6f; // the pulse's brightest, as a share of a full glow

} // namespace

// Needs one entity with both GameState and Feedback; a game state without a record gives null, so
// callers must test for it.
Feedback* gameFeedback(ecs::registry& registry) {
    const ecs::entity game = registry.view<GameState, Feedback>().front();
    return game == ecs::null ? nullptr : &registry.get<Feedback>(game);
}

// The newest hit decides the marker: a plain hit within 0.2 seconds of a kill clears killMarker
// and restarts the time.
void noteSyringeHit(Feedback& feedback, bool finished) {
    feedback.hitMarkerTime = hitMarkerDuration;
    feedback.killMarker = finished;
}

// Projects the flat offset onto the view's right and front; height is ignored. At yaw 0 the front
// is +x and the right is +z, so an attacker 2 units off along +z gives (2, 0), scaled to (1, 0).
glm::vec2 hurtDirection(const glm::vec3& eye, float yawDegrees, const glm::vec3& attacker) {
    const float yaw = yawDegrees * radiansPerDegree;
    const glm::vec2 ahead(std::cos(yaw), std::sin(yaw)); // x and z of the view's front
    const glm::vec2 right(-ahead.y, ahead.x);
    const glm::vec2 toAttacker(attacker.x - eye.x, attacker.z - eye.z);
    const glm::vec2 seen(glm::dot(toAttacker, right), glm::dot(toAttacker, ahead));
    const float length = glm::length(seen);
    // The test avoids a division by zero, and edgeShares reads the exact (0, 0) as a hurt without
    // a side.
    return length > 0.0f ? seen / length : glm::vec2(0.0f);
}

std::array<float, screenEdgeCount> edgeShares(glm::vec2 direction) {
    if (direction == glm::vec2(0.0f)) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // Opposite edges read one axis with opposite signs, so at most one of each pair is lit: (0.6,
    // 0.8) gives right 0.6 and top 0.8.
    std::array<float, screenEdgeCount> shares{};
    shares.at(static_cast<std::size_t>(ScreenEdge::left)) = std::max(0.0f, -direction.x);
    shares.at(static_cast<std::size_t>(ScreenEdge::right)) = std::max(0.0f, direction.x);
    shares.at(static_cast<std::size_t>(ScreenEdge::top)) = std::max(0.0f, direction.y);
    shares.at(static_cast<std::size_t>(ScreenEdge::bottom)) = std::max(0.0f, -direction.y);
    return shares;
}

bool noteHurt(Feedback& feedback, glm::vec2 direction) {
    const std::array<float, screenEdgeCount> shares = edgeShares(direction);
    for (std::size_t edge = 0; edge < screenEdgeCount; ++edge) {
        // The larger value wins, so a weaker hurt never dims an edge. The glow is asked for even
        // when the sound below is held back.
        feedback.glowWish.at(edge) = std::max(feedback.glowWish.at(edge), shares.at(edge));
    }
    if (feedback.hurtSoundWait > 0.0f) {
        return false;
    }
    feedback.hurtSoundWait = hurtSoundGap;
    return true;
}

void noteWaveStart(Feedback& feedback, int wave) {
    feedback.bannerTime = bannerDuration;
    feedback.bannerWave = wave;
}

void notePickup(Feedback& feedback, ItemType itemType) {
    feedback.pickupTime = pickupNameDuration;
    feedback.pickupType = itemType;
}

bool advanceFeedback(Feedback& feedback, float hp, float dt) {
    feedback.hitMarkerTime -= dt;
    feedback.hurtSoundWait -= dt;
    feedback.bannerTime -= dt;
    feedback.pickupTime -= dt;
    for (std::size_t edge = 0; edge < screenEdgeCount; ++edge) {
        float& glow = feedback.glow.at(edge);
        float& wish = feedback.glowWish.at(edge);
        // With dt 0.02 a wish of 1 lifts a dark glow by 0.25, while the wish itself drops by 0.04.
        // The clamp also keeps the glow from overshooting the wish.
        glow += std::clamp(wish - glow, -dt / glowFadeOut, dt / glowFadeIn);
        wish = std::max(0.0f, wish - dt / glowFadeOut);
    }

    if (hp >= lowHealth) {
        // Clearing the wait makes the first frame below lowHealth beat at once, and clearing the
        // clock starts the pulse afresh with it.
        feedback.lowHealthTime = 0.0f;
        feedback.heartbeatWait = 0.0f;
        feedback.pulse = 0.0f;
        return false;
    }
    feedback.lowHealthTime += dt;
    feedback.pulse = lowHealthPulse(feedback, hp);
    feedback.heartbeatWait -= dt;
    if (feedback.heartbeatWait > 0.0f) {
        return false;
    }
    feedback.heartbeatWait = heartbeatPeriod;
    return true;
}

float lowHealthPulse(const Feedback& feedback, float hp) {
    if (hp >= lowHealth) {
        return 0.0f;
    }
    // The phase runs from 0 towards 1 in each period: 0.6 seconds in it is 0.5, the sine is 1 and
    // the result is 0.6.
    const float phase = std::fmod(feedback.lowHealthTime, heartbeatPeriod) / heartbeatPeriod;
    // Brightest just after the beat, dark again before the next.
    return pulseStrength * std::sin(std::numbers::pi_v<float> * phase);
}

void updateFeedback(ecs::registry& registry, float dt, SoundEngine* sounds) {
    Feedback* feedback = gameFeedback(registry);
    const ecs::entity player = registry.view<Player>().front();
    if (feedback == nullptr || player == ecs::null) {
        return;
    }
    if (advanceFeedback(*feedback, registry.get<Player>(player).hp, dt)) {
        playAndForget(sounds, heartbeatSoundPath, heartbeatVolume);
    }
}
