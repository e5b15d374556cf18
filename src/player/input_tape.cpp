// Noting and giving back a frame's input answers.
#include "player/input_tape.hpp"

// Gives back a frame's answers and amounts purely by position, through two independent cursors
// that useFrame rewinds, so playback must ask in the recorded order.
void InputTape::useFrame(ReplayFrame* frame) {
    frame_ = frame;
    nextAnswer_ = 0;
    nextAmount_ = 0;
}

bool InputTape::answer(bool live) {
    if (frame_ == nullptr) {
        return live;
    }
    if (mode_ == Mode::recording) {
        frame_->answers.push_back(live ? 1 : 0);
        return live;
    }
    // With two answers noted, the third question ends here; ranOut_ then stays set, even across
    // useFrame.
    if (nextAnswer_ >= frame_->answers.size()) {
        ranOut_ = true;
        return false;
    }
    return frame_->answers[nextAnswer_++] != 0;
}

float InputTape::amount(float live) {
    if (frame_ == nullptr) {
        return live;
    }
    if (mode_ == Mode::recording) {
        frame_->amounts.push_back(live);
        return live;
    }
    if (nextAmount_ >= frame_->amounts.size()) {
        ranOut_ = true;
        return 0.0f;
    }
    return frame_->amounts[nextAmount_++];
}

// One pair per frame, without a cursor: recording again overwrites it, and playing repeats it.
glm::vec2 InputTape::look(glm::vec2 live) {
    if (frame_ == nullptr) {
        return live;
    }
    if (mode_ == Mode::recording) {
        frame_->lookX = live.x;
        frame_->lookY = live.y;
        return live;
    }
    return {frame_->lookX, frame_->lookY};
}
