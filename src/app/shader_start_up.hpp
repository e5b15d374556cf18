// What start-up does with what building the shaders reported: its lines go to standard output,
// and a fatal report ends the game right there (the fatal exit, code -1), since nothing can be
// drawn without the program it is missing.
#pragma once

#include "render/shader.hpp"
#include "render/shader_report.hpp"

void actOnShaderReport(const ShaderReport& report);

// The program built, once its report has been acted on.
Shader startUpShader(ShaderBuild built);
