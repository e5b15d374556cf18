// mkstemp beside the file, write, fsync, rename, then fsync the folder so the rename lasts.
#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than asked; the next round goes on from there.
        written += static_cast<std::size_t>(step);
    }
    return true;
}

// Best effort: by now the new file is already in place, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::optional<std::string> replaceFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    if (made) {
        return made.message();
    }
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::string pattern = path.string() + ".XXXXXX";
    // mkstemp overwrites the X's with the name it chose, so it needs a writable, null-terminated
    // buffer, which the later calls then use.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return reason(errno);
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, since close may change errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(name.data());
        return reason(written ? errno : writeError);
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        // Kept before unlink can overwrite it.
        const int renameError = errno;
        ::unlink(name.data());
        return reason(renameError);
    }
    syncFolder(path.parent_path());
    return std::nullopt;
}

void keepAsBad(const std::filesystem::path& path) {
    // The suffix goes after the whole name, so save.json becomes save.json.bad. An earlier .bad
    // file of that name is replaced.
    std::filesystem::path kept = path;
    kept += ".bad";
    std::error_code ignored;
    std::filesystem::rename(path, kept, ignored);
}
