# One library per subsystem folder, one test program per test folder, and one ctest test per
# Python test file of the end-to-end and packaging folders.

# quarantor_subsystem(name [dependency ...] [PRIVATE dependency ...])
# A library from the folder's *.cpp, or a header-only one when it has none. Dependencies before
# PRIVATE are part of its interface; those after it are used by its sources only. main.cpp is an
# entry point, never part of a library: the folder's own CMakeLists makes the program from it.
function(quarantor_subsystem name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PRIVATE")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS} PRIVATE ${arg_PRIVATE})
    else()
        if(arg_PRIVATE)
            message(FATAL_ERROR "${name} has no sources, so nothing can use PRIVATE dependencies")
        endif()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS})
    endif()
endfunction()

# The subsystems in the order of cmake/layers.txt, lowest first.
function(quarantor_add_subsystems)
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt lines REGEX "^[^#]")
    foreach(line ${lines})
        string(REGEX MATCHALL "[^ \t]+" folders "${line}")
        foreach(folder ${folders})
            add_subdirectory(${PROJECT_SOURCE_DIR}/src/${folder} ${PROJECT_BINARY_DIR}/src/${folder})
        endforeach()
    endforeach()
endfunction()

function(quarantor_tests subsystem)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${subsystem}_tests ${sources})
    target_include_directories(${subsystem}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${subsystem}_tests PRIVATE ${subsystem} GTest::gtest_main)
    # Tests read Resources/ and shader files relative to the repository root.
    gtest_discover_tests(${subsystem}_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         DISCOVERY_TIMEOUT 60)
endfunction()
# One ctest test <prefix>_test_x per test_x.py of the folder, run by Python's unittest against the
# built program (QUARANTOR_BINARY). Such tests start real processes: they run one at a time.
#   quarantor_python_tests(prefix TIMEOUT seconds [ENVIRONMENT VAR=value ...])
function(quarantor_python_tests prefix)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
    foreach(test ${tests})
        get_filename_component(name ${test} NAME_WE)
        add_test(NAME ${prefix}_${name} COMMAND ${Python3_EXECUTABLE} -m unittest -v ${name}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        set_tests_properties(${prefix}_${name} PROPERTIES
            ENVIRONMENT "QUARANTOR_BINARY=$<TARGET_FILE:quarantor>;PYTHONDONTWRITEBYTECODE=1;${arg_ENVIRONMENT}"
            TIMEOUT ${arg_TIMEOUT} RUN_SERIAL TRUE)
    endforeach()
endfunction()
