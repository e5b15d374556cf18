// The sky: a face that fails is reported and the others load; drawing restores the depth test.
#include "render/fixture_files.hpp"
#include "render/shader.hpp"
#include "render/skybox.hpp"
#include "support/gl_context.hpp"

#include <filesystem>
#include <glm/mat4x4.hpp>

using SkyboxTest = GlTest;

TEST_F(SkyboxTest, MissingFaceIsReportedAndTheOthersLoad) {
    const std::filesystem::path shaders = std::filesystem::current_path() / "Resources/shader";
    Shader shader((shaders / "skyboxVertex.shader").string(),
                  (shaders / "skyboxFragment.shader").string());
    const TempDir dir;
    for (const char* face : {"right", "left", "bottom", "front", "back"}) {
        dir.writePng(std::string("Resources/skybox/") + face + ".jpg", 8, 8, 3);
    }
    const WorkingDirectory inside(dir.path());

    glActiveTexture(GL_TEXTURE0);
    testing::internal::CaptureStdout();
    const Skybox skybox(&shader);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cubemap tex failed to load at path: Resources/skybox/top.jpg\n");

    GLint width = 0;
    glBindTexture(GL_TEXTURE_CUBE_MAP, skybox.cubemapTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);

    skybox.draw(glm::mat4(1.0f), glm::mat4(1.0f));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
