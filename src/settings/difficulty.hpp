// How hard a game is: chosen by the player before it starts, kept in the player's settings, and
// carried by each game so that its record counts for the difficulty it was played at.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class Difficulty { easy, normal, hard };

inline constexpr std::array<Difficulty, 3> allDifficulties{Difficulty::easy, Difficulty::normal,
                                                           Difficulty::hard};

inline constexpr std::size_t difficultyIndex(Difficulty difficulty) {
    return static_cast<std::size_t>(difficulty);
}

// How each is named, in the order of the enumeration: as menus and the death screen show it,
// and as the settings file writes it.
struct DifficultyNames {
    const char* label;
    const char* word;
};
inline constexpr std::array<DifficultyNames, 3> difficultyNames{{
    {"Easy", "easy"},
    {"Normal", "normal"},
    {"Hard", "hard"},
}};

inline constexpr const char* difficultyLabel(Difficulty difficulty) {
    return difficultyNames.at(difficultyIndex(difficulty)).label;
}

inline constexpr const char* difficultyWord(Difficulty difficulty) {
    return difficultyNames.at(difficultyIndex(difficulty)).word;
}

// The file's word, in lower case; anything else is no difficulty.
inline std::optional<Difficulty> difficultyFromWord(std::string_view word) {
    for (const Difficulty difficulty : allDifficulties) {
        if (word == difficultyWord(difficulty)) {
            return difficulty;
        }
    }
    return std::nullopt;
}

// The next one round the list, as the start screen's button steps through them.
inline constexpr Difficulty nextDifficulty(Difficulty difficulty) {
    return allDifficulties.at((difficultyIndex(difficulty) + 1) % allDifficulties.size());
}
