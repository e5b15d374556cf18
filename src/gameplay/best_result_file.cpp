// POSIX calls rather than streams: they give the reason of a failure for its line, and flock on
// a lock file beside the best file is what keeps two games from replacing it at once. The
// replacement itself is the settings file's: a temporary file beside it, fsync and rename.
#include "gameplay/best_result_file.hpp"

#include "platform/atomic_file.hpp"
#include "platform/diagnostics.hpp"
#include "platform/player_data_folder.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t maxFileBytes = 64; // "wave kills" is far shorter; more is not our file

void report(const std::string& line) {
    diagnose("Best result: " + line);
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

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// "wave kills" on one line. An editor may have added blanks around it or ended the line with
// CR LF, and the record is still the record; anything else on the line is not our file.
std::optional<GameResult> parse(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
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

enum class LoadStatus { read, missing, unreadable, damaged };

struct Loaded {
    LoadStatus status = LoadStatus::read;
    int error = 0; // for unreadable
    std::optional<GameResult> result;
};

// What the file holds, without a word about it.
Loaded load(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return {error == ENOENT ? LoadStatus::missing : LoadStatus::unreadable, error, {}};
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
        return {LoadStatus::unreadable, error, {}};
    }
    text.resize(length);
    const std::optional<GameResult> result =
        length <= maxFileBytes ? parse(text) : std::optional<GameResult>();
    return {result ? LoadStatus::read : LoadStatus::damaged, 0, result};
}

// An exclusive flock on the lock file for as long as it lives. The lock file itself stays:
// removing it would let a second game lock a new file while a first still holds the old one.
class FileLock {
  public:
    explicit FileLock(const std::filesystem::path& lockFile)
        : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = errno;
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::close(fd_); // closing releases the lock
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    int error() const { return error_; }

  private:
    int fd_ = -1;
    int error_ = 0;
};

// mkstemp's names: the template's name, a dot, six letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& bestName) {
    constexpr std::size_t suffixLength = 6;
    if (name.size() != bestName.size() + 1 + suffixLength || name.rfind(bestName + ".", 0) != 0) {
        return false;
    }
    return std::all_of(name.end() - suffixLength, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

bool beats(const GameResult& a, const GameResult& b) {
    return a.wave > b.wave || (a.wave == b.wave && a.kills > b.kills);
}

std::optional<std::filesystem::path> bestResultPath(const char* xdgDataHome, const char* home) {
    const std::optional<std::filesystem::path> data = playerDataFolder(xdgDataHome, home);
    return data ? std::optional(*data / "best") : std::nullopt;
}

std::optional<std::filesystem::path> bestResultPath() {
    return bestResultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path bestResultFileOf(const std::filesystem::path& bestFile,
                                       Difficulty difficulty) {
    if (difficulty == Difficulty::normal) {
        return bestFile;
    }
    std::filesystem::path file = bestFile;
    file += std::string("-") + difficultyWord(difficulty);
    return file;
}

std::optional<GameResult> readBestResult(const std::filesystem::path& file, bool reportMissing) {
    const Loaded loaded = load(file);
    switch (loaded.status) {
    case LoadStatus::read:
        break;
    case LoadStatus::missing:
        if (reportMissing) {
            report("none yet, no file at " + file.string());
        }
        break;
    case LoadStatus::unreadable:
        report("cannot read " + file.string() + " (" + reason(loaded.error) +
               "); starting with none");
        break;
    case LoadStatus::damaged:
        report(file.string() + " does not hold a wave and a kill count; starting with none");
        break;
    }
    return loaded.result;
}

std::filesystem::path lockFileOf(const std::filesystem::path& file) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    return lockFile;
}

std::optional<GameResult> recordBestResult(const std::filesystem::path& file,
                                           const GameResult& result) {
    std::error_code created;
    std::filesystem::create_directories(file.parent_path(), created);
    const FileLock lock(lockFileOf(file));
    if (created || !lock.held()) {
        report("cannot write " + file.string() + " (" +
               reason(created ? created.value() : lock.error()) + "); the game goes on");
        return std::nullopt;
    }
    const Loaded kept = load(file);
    if (kept.result && !beats(result, *kept.result)) {
        return kept.result;
    }
    if (kept.status == LoadStatus::damaged || kept.status == LoadStatus::unreadable) {
        keepAsBad(file);
    }
    if (!writeBestResult(file, result)) {
        return kept.result;
    }
    return result;
}

void removeLeftoverTemporaryFiles(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return;
    }
    const FileLock lock(lockFileOf(file));
    if (!lock.held()) {
        return; // a folder nobody may write to holds nothing of ours to remove either
    }
    const std::string bestName = file.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) &&
            isTemporaryOf(entry.path().filename().string(), bestName)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

bool writeBestResult(const std::filesystem::path& file, const GameResult& result) {
    const std::string text =
        std::to_string(result.wave) + " " + std::to_string(result.kills) + "\n";
    if (const std::optional<std::string> problem = replaceFile(file, text)) {
        report("cannot write " + file.string() + " (" + *problem + "); the game goes on");
        return false;
    }
    return true;
}
