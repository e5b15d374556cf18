// One write per line: stdio locks the stream for each call, so a whole line goes out at once.
#include "platform/diagnostics.hpp"

#include <cstdio>
#include <string>

void diagnose(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}
