// Parsing of the timedemo's options. Frame numbers are whole and positive; anything else is
// refused rather than guessed, so a typo does not silently benchmark the wrong frame.
#include "app/timedemo_options.hpp"

#include <charconv>
#include <optional>

namespace {

std::optional<int> positiveNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc{} || stop != end || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<FrameShot> frameShot(const std::string& text) {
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
    const auto number = positiveNumber(frame);
    if (!number) {
        return std::nullopt;
    }
    shot.frame = *number;
    return shot;
}

} // namespace

OptionResult readTimedemoOption(const std::vector<std::string>& args, std::size_t& index,
                                TimedemoOptions& options, std::string& error) {
    const std::string& option = args[index];
    if (option == "--timedemo") {
        options.enabled = true;
        return OptionResult::taken;
    }
    if (option != "--timedemo-shot" && option != "--timedemo-frames") {
        return OptionResult::notTimedemo;
    }
    if (index + 1 >= args.size()) {
        error = option + " needs a value";
        return OptionResult::malformed;
    }
    const std::string& value = args[++index];
    if (option == "--timedemo-shot") {
        const auto shot = frameShot(value);
        if (!shot) {
            error = "--timedemo-shot takes N:FILE or last:FILE, N a frame from 1, not " + value;
            return OptionResult::malformed;
        }
        options.shots.push_back(*shot);
        return OptionResult::taken;
    }
    const auto frames = positiveNumber(value);
    if (!frames) {
        error = "--timedemo-frames takes a number of frames from 1, not " + value;
        return OptionResult::malformed;
    }
    options.frameLimit = *frames;
    return OptionResult::taken;
}

bool checkTimedemoOptions(const TimedemoOptions& options, std::string& error) {
    if (!options.enabled && (!options.shots.empty() || options.frameLimit != 0)) {
        error = "--timedemo-shot and --timedemo-frames need --timedemo";
        return false;
    }
    return true;
}
