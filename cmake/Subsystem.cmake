# One library per subsystem folder, one test program per test folder, and one ctest test per
# Python test file of the end-to-end and packaging folders.

# A library's headers are included as "<folder>/name.hpp" through a folder of its own in the build
# tree that holds one link, <folder> -> src/<folder>. That folder is the library's PUBLIC include
# path, so a file sees the headers of its own library and of those it links, and no others: an
# include the links do not allow fails to compile.
function(quarantor_header_view name out)
    set(view ${PROJECT_BINARY_DIR}/src-headers/${name})
    if(NOT EXISTS ${view}/${name})
        file(MAKE_DIRECTORY ${view})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${name} SYMBOLIC)
    endif()
    set(${out} ${view} PARENT_SCOPE)
endfunction()

# quarantor_subsystem(name [dependency ...] [PRIVATE dependency ...])
# A library from the folder's *.cpp, or a header-only one when it has none. Dependencies before
# PRIVATE are those its headers include, and so part of its interface; those after it are used by
# its sources only. main.cpp is an
# entry point, never part of a library: the folder's own CMakeLists makes the program from it.
function(quarantor_subsystem name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PRIVATE")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        quarantor_header_view(${name} view)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${view})
        target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS} PRIVATE ${arg_PRIVATE})
    else()
        if(arg_PRIVATE)
            message(FATAL_ERROR "${name} has no sources, so nothing can use PRIVATE dependencies")
        endif()
        quarantor_header_view(${name} view)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${view})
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
            list(APPEND subsystems ${folder})
        endforeach()
    endforeach()
    # The link graph between the subsystems, for scripts/check_layers.py: one line per library,
    # "name: what it links", public and private alike.
    set(graph "")
    foreach(subsystem ${subsystems})
        get_target_property(type ${subsystem} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${subsystem} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${subsystem} LINK_LIBRARIES)
        endif()
        set(linked "")
        foreach(link ${links})
            if(link IN_LIST subsystems)
                list(APPEND linked ${link})
            endif()
        endforeach()
        list(JOIN linked " " linked)
        string(APPEND graph "${subsystem}: ${linked}\n")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/subsystem-links.txt "${graph}")
endfunction()

# Links target with a subsystem and everything the subsystem links, private dependencies
# included: tests, tools and benchmarks see what the folder's own code sees.
function(quarantor_link_as_inside target subsystem)
    target_link_libraries(${target} PRIVATE ${subsystem}
                          $<TARGET_PROPERTY:${subsystem},LINK_LIBRARIES>)
endfunction()

function(quarantor_tests subsystem)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${subsystem}_tests ${sources})
    target_include_directories(${subsystem}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    quarantor_link_as_inside(${subsystem}_tests ${subsystem})
    target_link_libraries(${subsystem}_tests PRIVATE GTest::gtest_main)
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
