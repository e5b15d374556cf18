// POSIX calls rather than streams: they give the reason of a failure for its line, and fsync
// and rename are what make the replacement atomic.
#include "gameplay/best_result_file.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t maxFileBytes = 64; // "wave kills" is far shorter; more is not our file

void report(const std::string& line) {
    std::cout << "Best result: " << line << std::endl;
}

std::string reason(int error) {
    return std::strerror(error);
}

// A whole number without sign, at the start of text; advances text past it.
std::optional<int> takeNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || text.front() == '-') {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// Exactly "wave kills", with one optional line break at the end.
std::optional<GameResult> parse(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    const std::optional<int> wave = takeNumber(text);
    if (!wave || text.empty() || text.front() != ' ') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const std::optional<int> kills = takeNumber(text);
    if (!kills || !text.empty()) {
        return std::nullopt;
    }
    return GameResult{*wave, *kills};
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// So that the rename itself survives a crash; a folder that cannot be synced changes nothing.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool beats(const GameResult& a, const GameResult& b) {
    return a.wave > b.wave || (a.wave == b.wave && a.kills > b.kills);
}

std::optional<std::filesystem::path> bestResultPath(const char* xdgDataHome, const char* home) {
    std::filesystem::path dataHome;
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        dataHome = xdgDataHome;
    } else if (home != nullptr && *home != '\0') {
        dataHome = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return dataHome / "quarantor" / "best";
}

std::optional<std::filesystem::path> bestResultPath() {
    return bestResultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<GameResult> readBestResult(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) {
            report("none yet, no file at " + file.string());
        } else {
            report("cannot read " + file.string() + " (" + reason(errno) + "); starting with none");
        }
        return std::nullopt;
    }
    std::string text(maxFileBytes + 1, '\0');
    std::size_t length = 0;
    int error = 0;
    while (length < text.size()) {
        const ssize_t n = ::read(fd, text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0) {
            break;
        }
        length += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0) {
        report("cannot read " + file.string() + " (" + reason(error) + "); starting with none");
        return std::nullopt;
    }
    text.resize(length);
    const std::optional<GameResult> result =
        length <= maxFileBytes ? parse(text) : std::optional<GameResult>();
    if (!result) {
        report(file.string() + " does not hold a wave and a kill count; starting with none");
    }
    return result;
}

bool writeBestResult(const std::filesystem::path& file, const GameResult& result) {
    const auto fail = [&](int error) {
        report("cannot write " + file.string() + " (" + reason(error) + "); the game goes on");
        return false;
    };
    const std::filesystem::path folder = file.parent_path();
    std::error_code created;
    std::filesystem::create_directories(folder, created);
    if (created) {
        return fail(created.value());
    }

    std::string temporary = (folder / (file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return fail(errno);
    }
    const std::string text =
        std::to_string(result.wave) + " " + std::to_string(result.kills) + "\n";
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return fail(error);
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(error);
    }
    syncFolder(folder);
    return true;
}
