// Shader programs: the game's own shader files build and declare what the program sets, a link
// failure is reported in its fixed form, and a missing file ends the process.
#include "render/fixture_files.hpp"
#include "render/shader.hpp"
#include "support/gl_context.hpp"

#include <cstdio>

using ShaderProgram = GlTest;

TEST_F(ShaderProgram, GameShadersBuildAndDeclareTheUniformsTheProgramSets) {
    struct Case {
        const char* vertex;
        const char* fragment;
        std::vector<const char*> uniforms;
    };
    const Case cases[] = {
        {"Resources/shader/vertex.shader",
         "Resources/shader/fragment.shader",
         {"bones[0]", "bones[99]", "hasAnimations", "modelMatrix", "viewMatrix", "projectionMatrix",
          "camera_world", "diffuseColor", "materialCoefficients", "specularAlpha", "dirLight.color",
          "dirLight.direction", "environment_mapping", "normal_mapping", "texture_diffuse1",
          "texture_normal1"}},
        {"Resources/shader/skyboxVertex.shader",
         "Resources/shader/skyboxFragment.shader",
         {"view", "projection"}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const Shader shader(c.vertex, c.fragment);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.vertex;
        GLint linked = GL_FALSE;
        glGetProgramiv(shader.program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        EXPECT_EQ(glGetFragDataLocation(shader.program, "fragColor"), 0);
        for (const char* name : c.uniforms) {
            EXPECT_NE(glGetUniformLocation(shader.program, name), -1) << name;
        }
    }
}

TEST_F(ShaderProgram, LinkFailureIsReportedAndTheProgramKept) {
    const TempDir dir;
    const std::string vertex = dir.write("v.shader", R"(#version 430 core
void main() { gl_Position = vec4(0.0); }
)");
    // Reads an input that no vertex stage writes: compiles, but does not link.
    const std::string fragment = dir.write("f.shader", R"(#version 430 core
in vec3 missing;
out vec4 fragColor;
void main() { fragColor = vec4(missing, 1.0); }
)");
    testing::internal::CaptureStdout();
    const Shader shader(vertex, fragment);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string head = "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n";
    const std::string tail = "\n -- --------------------------------------------------- -- \n";
    EXPECT_EQ(output.rfind(head, 0), 0u) << output;
    ASSERT_GE(output.size(), head.size() + tail.size());
    EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
    EXPECT_NE(shader.program, 0u);
}

TEST(ShaderProgramDeathTest, MissingFileEndsTheProcessWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A terminal on standard input would make the exit wait for Enter.
            if (std::freopen("/dev/null", "r", stdin) == nullptr) {
                std::exit(1);
            }
            Shader("Resources/shader/no_such.shader", "Resources/shader/fragment.shader");
        },
        testing::ExitedWithCode(255), "");
}
