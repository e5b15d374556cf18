// Fuzzing the settings file: whatever the file holds, every value ends up finite and the
// boolean a boolean; the reader itself must not crash.
#include "fuzz_check.hpp"
#include "settings/settings.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/quarantor-settings-fuzz-" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    loadSettings(path);
    std::remove(path.c_str());
    FUZZ_CHECK(std::isfinite(WIDTH) && std::isfinite(HEIGHT));
    FUZZ_CHECK(std::isfinite(REFRESH_RATE) && std::isfinite(BRIGHTNESS));
    return 0;
}
