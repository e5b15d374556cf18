// What reading a file or a stream gave: the value, or why there is none.
#pragma once

#include <optional>
#include <string>

template <typename Value> struct ReadOutcome {
    std::optional<Value> value;
    // Empty when value holds; otherwise one line that names the field or byte position at fault.
    std::string refusal;
};
