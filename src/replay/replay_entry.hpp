// One recorded game of the folder as the folder's listing gives it: its file, header and result.
#pragma once

#include "replay/replay.hpp"

#include <filesystem>

struct ReplayEntry {
    std::filesystem::path path;
    ReplayHeader header;
    ReplayResult result;
};
