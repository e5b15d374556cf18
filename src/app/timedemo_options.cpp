// The values of the timedemo's options. Frame numbers are whole and positive; anything else is
// refused rather than guessed, so a typo does not silently benchmark the wrong frame.
#include "app/timedemo_options.hpp"

#include <charconv>

std::optional<int> parseFrameCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc{} || stop != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<FrameShot> parseFrameShot(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    const std::string frame = text.substr(0, colon);
    FrameShot shot;
    shot.file = text.substr(colon + 1);
    if (frame == "last") {
        shot.frame = FrameShot::lastFrame;
        return shot;
    }
    const auto number = parseFrameCount(frame);
    if (!number) {
        return std::nullopt;
    }
    shot.frame = *number;
    return shot;
}
