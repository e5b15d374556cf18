# AddressSanitizer and UndefinedBehaviorSanitizer for `make sanitize` (QUARANTOR_SANITIZE=ON).
# GCC's "undefined" leaves out float-cast-overflow (float to int out of range), so it is named.
# Every report is fatal: UBSan would otherwise print and go on, and the run would pass.
option(QUARANTOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(QUARANTOR_SANITIZE)
    set(QUARANTOR_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
                                  -fno-sanitize-recover=all)
    add_compile_options(${QUARANTOR_SANITIZER_FLAGS} -fno-omit-frame-pointer)
    # -O1 with line tables only: a report still names every frame's file and line, and the
    # instrumented build compiles in about two thirds of the time of -O2 with full debug
    # information.
    # These come after the build type's own -O and -g, so they are the ones that count.
    add_compile_options(-O1 -g1)
    add_link_options(${QUARANTOR_SANITIZER_FLAGS})
    # With ASan's instrumentation GCC 12 sees "may be used uninitialized" inside libstdc++'s own
    # std::regex (its std::function members, from tests/app/frame_stats_test.cpp): a false alarm
    # in library code that the plain build does not give. It stays a warning there, not an error.
    add_compile_options(-Wno-error=maybe-uninitialized)

    # Mesa unloads its driver when the X display closes (glfwTerminate). What the driver's own
    # globals still point at then looks leaked, with a stack that cannot be read because the
    # library is gone. Preloading the driver keeps it mapped to the end, so those blocks stay
    # reachable and every leak LeakSanitizer still reports has a readable stack. The sanitizer
    # runtime must come first in the list. Tests run through this prefix (CMake's emulator
    # hook); scripts/sanitize.sh starts the game the same way.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE QUARANTOR_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_file(QUARANTOR_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri
              NO_DEFAULT_PATH REQUIRED)
    set(QUARANTOR_SANITIZER_PRELOAD "${QUARANTOR_ASAN_RUNTIME} ${QUARANTOR_GL_DRIVER}")
    set(CMAKE_CROSSCOMPILING_EMULATOR env "LD_PRELOAD=${QUARANTOR_SANITIZER_PRELOAD}")
    file(WRITE ${CMAKE_BINARY_DIR}/sanitizer-preload "${QUARANTOR_SANITIZER_PRELOAD}\n")
endif()
