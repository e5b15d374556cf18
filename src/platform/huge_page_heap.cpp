// The one restart that gives the heap huge pages.
#include "platform/huge_page_heap.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* tunablesVariable = "GLIBC_TUNABLES";

} // namespace

std::optional<std::string> hugePageTunables(const char* current, bool restarted) {
    if (restarted || current != nullptr) {
        return std::nullopt;
    }
    return "glibc.malloc.hugetlb=1";
}

void restartWithHugePageHeap(char* argv[]) {
    const bool restarted = std::getenv(hugePageRestartVariable) != nullptr;
    if (restarted) {
        unsetenv(hugePageRestartVariable);
    }
    const std::optional<std::string> tunables =
        hugePageTunables(std::getenv(tunablesVariable), restarted);
    if (!tunables || setenv(tunablesVariable, tunables->c_str(), 1) != 0) {
        return;
    }
    if (setenv(hugePageRestartVariable, "1", 1) != 0) {
        unsetenv(tunablesVariable);
        return;
    }
    // Nothing written so far may be lost with the old process image; std::cout writes through
    // stdio's buffers, so this flushes it too.
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    // Still here: the program could not be started again. It runs on as it is, and the
    // variables go so that they do not claim otherwise.
    unsetenv(tunablesVariable);
    unsetenv(hugePageRestartVariable);
}
