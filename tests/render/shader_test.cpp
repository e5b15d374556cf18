// Shader programs: the game's own shader files build and declare what the program sets, a link
// failure is reported in its fixed form and the program kept, and a file that cannot be read or
// compiled gives a fatal report and no program. Nothing is printed: the caller prints.
#include "render/shader.hpp"
#include "support/fixture_files.hpp"
#include "support/gl_context.hpp"

#include <string>

using ShaderProgram = GlTest;

TEST_F(ShaderProgram, GameShadersBuildAndDeclareTheUniformsTheProgramSets) {
    struct Case {
        const char* vertex;
        const char* fragment;
        // Names looked up in the linked program. The entries bones[0] and bones[99] check both
        // ends of the array, so one with fewer than 100 elements fails.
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
        const ShaderBuild built = buildShader(c.vertex, c.fragment);
        // An empty report also rules out a link failure, which is reported without being fatal.
        EXPECT_EQ(built.report.lines, "") << c.vertex;
        EXPECT_FALSE(built.report.fatal);
        const unsigned program = built.shader.program();
        GLint linked = GL_FALSE;
        // Asks GL directly, so the result does not rest on the report alone.
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        // Location 0 is the output that reaches the first draw buffer.
        EXPECT_EQ(glGetFragDataLocation(program, "fragColor"), 0);
        for (const char* name : c.uniforms) {
            // A uniform that is declared but has no effect may be dropped by the compiler and then
            // gives -1 as well, so the shader must really use each name.
            EXPECT_NE(glGetUniformLocation(program, name), -1) << name;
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
    // The capture spans just the build, and an empty result shows that the report is returned to
    // the caller and not printed.
    testing::internal::CaptureStdout();
    const ShaderBuild built = buildShader(vertex, fragment);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string& lines = built.report.lines;
    const std::string head = "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n";
    const std::string tail = "\n -- --------------------------------------------------- -- \n";
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the report begins with head.
    EXPECT_EQ(lines.rfind(head, 0), 0u) << lines;
    // Has to stop the test: with a report shorter than tail, the unsigned subtraction below would
    // wrap and substr would throw.
    ASSERT_GE(lines.size(), head.size() + tail.size());
    EXPECT_EQ(lines.substr(lines.size() - tail.size()), tail);
    EXPECT_FALSE(built.report.fatal);
    // The program object still exists although it did not link, unlike in the fatal cases of the
    // next test.
    EXPECT_TRUE(glIsProgram(built.shader.program()));
}

TEST_F(ShaderProgram, AFileThatCannotBeReadOrCompiledGivesAFatalReportAndNoProgram) {
    const TempDir dir;
    // A pair that builds, so each case below has exactly one bad file and the report can only be
    // about that one.
    const std::string vertex = "Resources/shader/hudVertex.shader";
    const std::string fragment = "Resources/shader/hudFragment.shader";
    // Only the path is formed and nothing is written there, so opening it fails.
    const std::string missing = (dir.path() / "no_such.shader").string();
    const std::string broken = dir.write("broken.shader", "#version 430 core\nthis is not glsl\n");
    const auto compileFailure = [](const std::string& path) {
        return "\nShader file that failed to compile: " + path + "\n";
    };
    struct Case {
        std::string vertex;
        std::string fragment;
        std::string head; // the report's first line
        std::string tail; // how it ends
    };
    // Each kind of failure is tried in the vertex and in the fragment position, since either file
    // can be the bad one.
    const Case cases[] = {
        {missing, fragment, "Failed to open shader file: " + missing + "\n", ""},
        {vertex, missing, "Failed to open shader file: " + missing + "\n", ""},
        {broken, fragment, "Failed to compile shader\n", compileFailure(broken)},
        {vertex, broken, "Failed to compile shader\n", compileFailure(broken)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex + ", " + c.fragment);
        testing::internal::CaptureStdout();
        const ShaderBuild built = buildShader(c.vertex, c.fragment);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(built.report.fatal);
        // GL never gives 0 to a program object, so 0 stands for having none.
        EXPECT_EQ(built.shader.program(), 0u);
        const std::string& lines = built.report.lines;
        // A file that cannot be opened has no compiler log, so the whole report is its first line
        // and is compared exactly.
        if (c.tail.empty()) {
            EXPECT_EQ(lines, c.head);
            continue;
        }
        // The compiler's log lies between the two, and is not empty.
        ASSERT_GT(lines.size(), c.head.size() + c.tail.size()) << lines;
        // The log's wording depends on the driver, so only the fixed text on either side of it is
        // compared.
        EXPECT_EQ(lines.rfind(c.head, 0), 0u) << lines;
        EXPECT_EQ(lines.substr(lines.size() - c.tail.size()), c.tail);
    }
    // Checked once after all the cases: a failed build must not leave a GL error behind for later
    // code to find.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
