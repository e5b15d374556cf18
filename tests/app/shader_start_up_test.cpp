// Start-up and what building the shaders reported: the lines always reach standard output, and
// a fatal report ends the process there with the fatal exit's code.
#include "app/shader_start_up.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

TEST(ShaderStartUp, ALinkFailureIsPrintedAndStartUpGoesOn) {
    const std::string lines = "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\nno main\n -- -- \n";
    testing::internal::CaptureStdout();
    actOnShaderReport({lines, false});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), lines);
}

TEST(ShaderStartUpDeathTest, AFatalReportIsPrintedAndEndsTheProcessWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string printed = testing::TempDir() + "fatal_shader_report.txt";
    const std::string lines = "Failed to open shader file: Resources/shader/no_such.shader\n";
    EXPECT_EXIT(
        {
            // A terminal on standard input would make the exit wait for Enter.
            if (std::freopen("/dev/null", "r", stdin) == nullptr ||
                std::freopen(printed.c_str(), "w", stdout) == nullptr) {
                std::exit(1);
            }
            actOnShaderReport({lines, true});
        },
        testing::ExitedWithCode(255), "");
    std::ifstream file(printed);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), lines);
}
