// Printing the shaders' report and the fatal exit it may call for.
#include "app/shader_start_up.hpp"

#include "platform/diagnostics.hpp"
#include "platform/fatal_exit.hpp"

#include <string_view>
#include <utility>

void actOnShaderReport(const ShaderReport& report) {
    std::string_view lines = report.lines;
    if (!lines.empty() && lines.back() == '\n') {
        lines.remove_suffix(1);
    }
    if (!lines.empty()) {
        diagnose(lines);
    }
    if (report.fatal) {
        fatalExit();
    }
}

Shader startUpShader(ShaderBuild built) {
    actOnShaderReport(built.report);
    return std::move(built.shader);
}
