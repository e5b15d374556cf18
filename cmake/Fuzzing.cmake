# `make fuzz` (QUARANTOR_FUZZ=ON, clang): every library built ready for libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the drivers under tests/fuzz.
option(QUARANTOR_FUZZ "Build the libFuzzer drivers of the file loaders (clang)" OFF)

if(QUARANTOR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUARANTOR_FUZZ needs clang (libFuzzer): configure with CXX=clang++-14")
    endif()
    set(QUARANTOR_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined
                             -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${QUARANTOR_FUZZ_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()
