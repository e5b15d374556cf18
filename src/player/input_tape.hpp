// The answers a frame's reading of the player's inputs gave. While a game is recorded each
// answer is noted in the frame's record; while a recording plays, each answer comes from the
// record instead, in the order it was asked, so the game plays the same whatever the keys, the
// mouse, the pad and their settings do meanwhile. The answers noted are the ones the rules use:
// after the bindings, the dead zone, the toggles and the mouse's sensitivity.
#pragma once

#include "replay/replay.hpp"

#include <glm/vec2.hpp>

#include <cstddef>

class InputTape {
  public:
    enum class Mode { recording, playing };

    explicit InputTape(Mode mode) : mode_(mode) {}

    // The frame whose answers are noted or given back from now on; it must outlive its use.
    // Without a frame the live answers pass through untouched.
    void useFrame(ReplayFrame* frame);

    bool answer(bool live);
    float amount(float live);
    // The view's turn of the frame, in look units.
    glm::vec2 look(glm::vec2 live);

    // Playing: a frame asked for more answers than its record holds, so the recording was made
    // by other rules (or edited); the missing answers read as nothing pressed.
    bool ranOut() const { return ranOut_; }

  private:
    Mode mode_;
    ReplayFrame* frame_ = nullptr;
    std::size_t nextAnswer_ = 0;
    std::size_t nextAmount_ = 0;
    bool ranOut_ = false;
};
