# One static library per subsystem folder from the folder's *.cpp, and one test program per
# test folder. A folder without sources yet adds nothing, so the layout can grow issue by issue.

function(quarantor_subsystem name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

function(quarantor_tests subsystem)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources OR NOT TARGET ${subsystem})
        return()
    endif()
    add_executable(${subsystem}_tests ${sources})
    target_include_directories(${subsystem}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${subsystem}_tests PRIVATE ${subsystem} GTest::gtest_main)
    # Tests read Resources/ and shader files relative to the repository root.
    gtest_discover_tests(${subsystem}_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         DISCOVERY_TIMEOUT 60)
endfunction()
