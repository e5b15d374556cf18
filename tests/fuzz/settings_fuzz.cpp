// Fuzzing the settings file: whatever the file holds, every number the settings keep is finite,
// and the reader itself must not crash.
#include "fuzz_check.hpp"
#include "settings/player_settings.hpp"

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
    const PlayerSettings settings = loadPlayerSettings(readIniFile(path).values, false);
    std::remove(path.c_str());
    FUZZ_CHECK(std::isfinite(settings.display.refreshRate) &&
               std::isfinite(settings.view.brightness));
    FUZZ_CHECK(std::isfinite(settings.view.fieldOfView) &&
               std::isfinite(settings.controls.sensitivity));
    FUZZ_CHECK(std::isfinite(settings.volume) && std::isfinite(settings.effectsVolume) &&
               std::isfinite(settings.musicVolume));
    return 0;
}
