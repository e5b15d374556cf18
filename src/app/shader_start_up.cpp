// Printing the shaders' report and the fatal exit it may call for.
#include "app/shader_start_up.hpp"

#include "platform/fatal_exit.hpp"

#include <iostream>
#include <utility>

void actOnShaderReport(const ShaderReport& report) {
    std::cout << report.lines << std::flush;
    if (report.fatal) {
        fatalExit();
    }
}

Shader startUpShader(ShaderBuild built) {
    actOnShaderReport(built.report);
    return std::move(built.shader);
}
