// Values are read strictly unless the key reads loosely: a number must be exactly a number, a
// boolean or a choice exactly one of its words, so that a typo is reported instead of half-read.
#include "settings/setting_text.hpp"

#include "input/input_binding.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The whole text as one finite number.
std::optional<double> wholeNumber(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The finite number the text starts with, whatever follows it.
std::optional<double> leadingNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> numberIn(const SettingKey& key, const std::string& text) {
    const std::optional<double> value =
        key.reading == SettingReading::loose ? leadingNumber(text) : wholeNumber(text);
    if (!value || *value < key.low || *value > key.high) {
        return std::nullopt;
    }
    return value;
}

// Truncated toward zero through the float the number is kept as, and held to what an int holds:
// a size beyond that is as unusable as the largest, which the window refuses all the same.
int truncatedInt(double value) {
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    return static_cast<int>(std::clamp(static_cast<float>(value), -limit, limit));
}

std::optional<int> parseBoolean(const std::string& text) {
    const std::string word = lowered(text);
    if (word == "true" || word == "yes" || word == "on" || word == "1") {
        return 1;
    }
    if (word == "false" || word == "no" || word == "off" || word == "0") {
        return 0;
    }
    return std::nullopt;
}

std::optional<int> parseInteger(const SettingKey& key, const std::string& text) {
    const std::optional<double> value = numberIn(key, text);
    if (!value) {
        return std::nullopt;
    }
    if (!key.numbers.empty() &&
        std::none_of(key.numbers.begin(), key.numbers.end(),
                     [&](int number) { return static_cast<double>(number) == *value; })) {
        return std::nullopt;
    }
    return truncatedInt(*value);
}

std::optional<int> parseChoice(const SettingKey& key, const std::string& text) {
    const std::string word = lowered(text);
    for (std::size_t i = 0; i < key.words.size(); ++i) {
        if (word == key.words[i]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One or two input words, separated by a comma.
std::optional<ActionBindings> parseInputs(const std::string& text) {
    ActionBindings inputs{};
    std::size_t start = 0;
    for (std::size_t slot = 0; slot <= bindingsPerAction; ++slot) {
        const std::size_t comma = text.find(',', start);
        if (slot == bindingsPerAction) {
            return std::nullopt; // a third word
        }
        const std::optional<InputBinding> input =
            parseBindingWord(trimmed(text.substr(start, comma - start)));
        if (!input) {
            return std::nullopt;
        }
        inputs.at(slot) = *input;
        if (comma == std::string::npos) {
            return inputs;
        }
        start = comma + 1;
    }
    return std::nullopt;
}

std::string inputsText(const ActionBindings& inputs) {
    if (inputs[1].kind == InputKind::none) {
        return bindingWord(inputs[0]);
    }
    return bindingWord(inputs[0]) + ", " + bindingWord(inputs[1]);
}

// The shortest text that reads back as the same float, so that a value saved and read again is
// the value the player chose.
std::string numberText(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(std::begin(buffer), std::end(buffer), static_cast<float>(value));
    return {std::begin(buffer), result.ptr};
}

// "a, b or c".
template <class Items, class Text> std::string listText(const Items& items, Text text) {
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            list += i + 1 == items.size() ? " or " : ", ";
        }
        list += text(items[i]);
    }
    return list;
}

std::optional<SettingValue> widened(const std::optional<int>& value) {
    if (!value) {
        return std::nullopt;
    }
    return SettingValue{*value};
}

// "a number of degrees from 60 to 130"
std::string rangeText(const SettingKey& key, const std::string& number) {
    std::string wanted = key.unit != nullptr ? number + " of " + key.unit : number;
    if (key.low > -anyFloat || key.high < anyFloat) {
        wanted += " from " + numberText(key.low) + " to " + numberText(key.high);
    }
    return wanted;
}

} // namespace

std::optional<SettingValue> readSettingValue(const SettingKey& key, const std::string& text) {
    switch (key.type) {
    case SettingType::boolean:
        return widened(parseBoolean(text));
    case SettingType::integer:
        return widened(parseInteger(key, text));
    case SettingType::real:
        if (const std::optional<double> value = numberIn(key, text)) {
            return SettingValue{static_cast<float>(*value)};
        }
        return std::nullopt;
    case SettingType::choice:
        return widened(parseChoice(key, text));
    case SettingType::inputs:
        if (const std::optional<ActionBindings> inputs = parseInputs(text)) {
            return SettingValue{*inputs};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string settingValueText(const SettingKey& key, const SettingValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return {};
    }
    switch (key.type) {
    case SettingType::boolean:
        return std::get<int>(value) != 0 ? "true" : "false";
    case SettingType::integer:
        return std::to_string(std::get<int>(value));
    case SettingType::real:
        return numberText(std::get<float>(value));
    case SettingType::choice:
        return key.words[static_cast<std::size_t>(std::get<int>(value))];
    case SettingType::inputs:
        return inputsText(std::get<ActionBindings>(value));
    }
    return {};
}

std::string wantedText(const SettingKey& key) {
    switch (key.type) {
    case SettingType::boolean:
        return "true or false";
    case SettingType::integer:
        if (!key.numbers.empty()) {
            return listText(key.numbers, [](int number) { return std::to_string(number); });
        }
        return rangeText(key, "a whole number");
    case SettingType::real:
        return rangeText(key, "a number");
    case SettingType::choice:
        return listText(key.words, [](const char* word) { return std::string(word); });
    case SettingType::inputs:
        return "one or two inputs such as W or W, PAD_A";
    }
    return {};
}

std::string fallbackText(const SettingKey& key) {
    if (key.fallback != nullptr) {
        return key.fallback;
    }
    return settingValueText(key, key.field.get(PlayerSettings{}));
}
