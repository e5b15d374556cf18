// One write per line: stdio locks the stream for each call, so a whole line goes out at once.
#include "platform/diagnostics.hpp"

#include <cstdio>
#include <string>

namespace {

void writeLine(std::string_view line, std::FILE* stream) {
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stream);
    std::fflush(stream);
}

} // namespace

void diagnose(std::string_view line) {
    writeLine(line, stdout);
}

void diagnoseLibrary(std::string_view line) {
    writeLine(line, stderr);
}
