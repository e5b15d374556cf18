// Fatal exit: pause only for a person at a terminal, so scripted runs and tests never hang.
#include "platform/fatal_exit.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

void fatalExit() {
    std::cout.flush();
    if (isatty(0) != 0) {
        std::cout << "Press Enter to continue . . ." << std::flush;
        std::cin.clear();
        std::cin.ignore(1, '\n');
    }
    // Worker threads may still be decoding start-up files: the process ends at once, with its
    // output flushed, rather than running static destructors under their feet.
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(-1);
}
