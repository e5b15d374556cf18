// The folder through std::filesystem with error codes: a folder that cannot be listed or a file
// that cannot be removed is reported and passed over.
#include "replay/replay_store.hpp"

#include "platform/diagnostics.hpp"
#include "platform/player_data_folder.hpp"
#include "replay/replay_file.hpp"
#include "replay/replay_ranking.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

void report(const std::string& line) {
    diagnose("Replays: " + line);
}

// The start as "YYYYMMDD-HHMMSS" in UTC, for the years 1970 to 9999.
std::string startStamp(std::int64_t startedAt) {
    constexpr std::int64_t lastSecondOf9999 = 253402300799;
    const std::chrono::sys_seconds time{
        std::chrono::seconds{std::clamp<std::int64_t>(startedAt, 0, lastSecondOf9999)}};
    // Splits the time into whole days and the seconds left within the day. A start of 90061 is day
    // 1 with 3661 seconds over, which gives 19700102-010101.
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    std::array<char, 32> text{};
    // The casts matter: snprintf takes variable arguments, which must match the format exactly,
    // and the chrono types would not convert by themselves.
    std::snprintf(text.data(), text.size(), "%04d%02u%02u-%02d%02d%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text.data();
}

} // namespace

std::optional<std::filesystem::path> replayFolder(const char* xdgDataHome, const char* home) {
    const std::optional<std::filesystem::path> data = playerDataFolder(xdgDataHome, home);
    return data ? std::optional(*data / "replays") : std::nullopt;
}

std::optional<std::filesystem::path> replayFolder() {
    // getenv returns null for a variable that is not set, so either argument can be null.
    return replayFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path newReplayPath(const std::filesystem::path& folder, std::int64_t startedAt,
                                    Difficulty difficulty) {
    const std::string stem = startStamp(startedAt) + "-" + difficultyWord(difficulty);
    std::filesystem::path path = folder / (stem + ".qrp");
    std::error_code ignored;
    // A failed lookup also counts as not existing, so an unreadable folder ends the loop with the
    // name at hand instead of throwing or running on. Nothing is created here: the name stays free
    // until a file is written under it.
    for (int suffix = 2; std::filesystem::exists(path, ignored); ++suffix) {
        path = folder / (stem + "-" + std::to_string(suffix) + ".qrp");
    }
    return path;
}

std::vector<ReplayEntry> listReplays(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code listed;
    // With an error code the constructor does not throw, so a missing folder can be told apart
    // from one that cannot be opened.
    std::filesystem::directory_iterator it(folder, listed);
    if (listed) {
        if (listed != std::errc::no_such_file_or_directory) {
            report("cannot list " + folder.string() + ": " + listed.message());
        }
        return {};
    }
    // A failed increment turns the iterator into the end iterator. The loop then stops, and the
    // files found so far are still listed after the report below. A range-based for would throw
    // instead.
    for (; it != std::filesystem::directory_iterator(); it.increment(listed)) {
        std::error_code typed;
        // The extension must match in case too. An entry whose type cannot be determined counts as
        // no regular file and is passed over without a line.
        if (it->path().extension() == ".qrp" && it->is_regular_file(typed)) {
            files.push_back(it->path());
        }
    }
    if (listed) {
        report("stopped listing " + folder.string() + ": " + listed.message());
    }
    // The directory yields its entries in no specified order, so the name order is made here.
    std::sort(files.begin(), files.end());
    std::vector<ReplayEntry> entries;
    for (const std::filesystem::path& file : files) {
        ReadOutcome<ReplaySummary> summary = readReplaySummary(file);
        if (!summary.value) {
            report("skipped " + file.string() + ": " + summary.refusal);
            continue;
        }
        entries.push_back({file, summary.value->header, summary.value->result});
    }
    return entries;
}

std::size_t removeReplays(const std::vector<std::filesystem::path>& files) {
    std::size_t removed = 0;
    for (const std::filesystem::path& file : files) {
        std::error_code failed;
        // For a file that is already gone, remove returns false with no error, so it is neither
        // counted nor reported.
        if (std::filesystem::remove(file, failed)) {
            ++removed;
        } else if (failed) {
            report("cannot remove " + file.string() + ": " + failed.message());
        }
    }
    return removed;
}

std::size_t pruneReplays(const std::filesystem::path& folder) {
    // A file that listReplays skips never reaches filesToRemove, so it also takes none of the
    // places for recent or ranked games.
    return removeReplays(filesToRemove(listReplays(folder)));
}
