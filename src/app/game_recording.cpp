// Keeping the session's frames and writing a game's file when it ends.
#include "app/game_recording.hpp"

#include "app/build_info.hpp"
#include "app/rules_fingerprint.hpp"
#include "platform/diagnostics.hpp"
#include "replay/replay_file.hpp"
#include "replay/replay_store.hpp"

namespace {

// What a file may hold; a longer session stops being kept rather than grow without end.
constexpr std::size_t mostFrames = 8'000'000;

} // namespace

GameRecording::GameRecording(std::uint32_t seed, std::optional<std::filesystem::path> folder)
    : folder_(std::move(folder)) {
    replay_.header.gameVersion = quarantorVersion;
    replay_.header.seed = seed;
}

ReplayFrame* GameRecording::beginFrame(float dt) {
    if (replay_.frames.size() >= mostFrames) {
        if (!full_) {
            diagnose("Replays: this session is too long to keep; its later games are not recorded");
            full_ = true;
        }
        tape_.useFrame(nullptr);
        return nullptr;
    }
    ReplayFrame& frame = replay_.frames.emplace_back();
    frame.dt = dt;
    tape_.useFrame(&frame);
    return &frame;
}

void GameRecording::gameStarted(std::int64_t now, Difficulty difficulty) {
    replay_.header.startedAt = now;
    replay_.header.difficulty = difficulty;
}

std::optional<std::filesystem::path> GameRecording::gameEnded(const ReplayResult& result) {
    if (!folder_ || full_) {
        return std::nullopt;
    }
    if (!fingerprinted_) {
        // A few megabytes to hash: not at start-up, and once a session.
        replay_.header.rulesFingerprint = rulesFingerprint();
        fingerprinted_ = true;
    }
    replay_.result = result;
    const std::filesystem::path path =
        newReplayPath(*folder_, replay_.header.startedAt, replay_.header.difficulty);
    if (!writeReplay(path, replay_)) {
        return std::nullopt;
    }
    pruneReplays(*folder_);
    return path;
}
