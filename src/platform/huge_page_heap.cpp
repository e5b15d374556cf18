// The one restart that gives the heap huge pages.
#include "platform/huge_page_heap.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* tunablesVariable = "GLIBC_TUNABLES";

} // namespace

std::optional<std::string> hugePageTunables(const char* current) {
    if (current != nullptr) {
        return std::nullopt;
    }
    return "glibc.malloc.hugetlb=1";
}

void restartWithHugePageHeap(char* argv[]) {
    const std::optional<std::string> tunables = hugePageTunables(std::getenv(tunablesVariable));
    if (!tunables || setenv(tunablesVariable, tunables->c_str(), 1) != 0) {
        return;
    }
    // Nothing written so far may be lost with the old process image; std::cout writes through
    // stdio's buffers, so this flushes it too.
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    // Still here: the program could not be started again. It runs on as it is, and the variable
    // goes so that it does not claim otherwise.
    unsetenv(tunablesVariable);
}
