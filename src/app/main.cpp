// Entry point: reads the options and the settings, seeds the one random generator, runs the
// game, or the timedemo when asked.
#include "app/game.hpp"
#include "app/platform/settings.hpp"
#include "app/timedemo.hpp"
#include "app/timedemo_options.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int usageExitCode = 2;

int refuse(const std::string& message) {
    std::cerr << "quarantor: " << message << "\n"
              << "usage: quarantor [--timedemo [--timedemo-shot N:FILE]... "
                 "[--timedemo-frames N]]"
              << std::endl;
    return usageExitCode;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    TimedemoOptions timedemo;
    std::string error;
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (readTimedemoOption(args, i, timedemo, error)) {
        case OptionResult::taken:
            break;
        case OptionResult::notTimedemo:
            return refuse("unknown option " + args[i]);
        case OptionResult::malformed:
            return refuse(error);
        }
    }
    if (!checkTimedemoOptions(timedemo, error)) {
        return refuse(error);
    }

    loadSettings();
    if (timedemo.enabled) {
        return runTimedemo(timedemo);
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    {
        Game game;
        game.run();
    }
    return 0;
}
