// A hidden GLFW window with a current 4.3 core context, for tests that need GL. The test
// suite runs under a virtual X server (make test starts one where no display exists).
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

class GlContext {
  public:
    GlContext(int width = 800, int height = 600) {
        if (!glfwInit()) {
            return;
        }
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(width, height, "test", nullptr, nullptr);
        if (window_ == nullptr) {
            return;
        }
        glfwMakeContextCurrent(window_);
        glewExperimental = GL_TRUE;
        ok_ = glewInit() == GLEW_OK;
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    ~GlContext() {
        if (window_ != nullptr) {
            glfwDestroyWindow(window_);
        }
        glfwTerminate();
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return ok_; }
    GLFWwindow* window() const { return window_; }

  private:
    GLFWwindow* window_ = nullptr;
    bool ok_ = false;
};

// One context for a whole test suite: creating a window per test is slow under Xvfb.
class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = new GlContext(); }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() override {
        if (context_ == nullptr || !context_->ok()) {
            GTEST_SKIP() << "no GL context (is DISPLAY set?)";
        }
    }
    static inline GlContext* context_ = nullptr;
};
