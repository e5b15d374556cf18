// A hidden GLFW window with a current 4.3 core context, for tests that need GL. The test
// suite runs under a virtual X server (make test starts one where no display exists).
//
// Without a context the GL tests skip, so that one test program can be run on a machine without
// a display. The test scripts set QUARANTOR_REQUIRE_GL=1: there a GL test without a context
// fails and says why, since a suite whose GL tests all skipped would pass without testing.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

// Whether the test scripts asked for every GL test to run.
inline bool glRequired() {
    const char* required = std::getenv("QUARANTOR_REQUIRE_GL");
    return required != nullptr && std::string_view(required) == "1";
}

// In a test's SetUp or body: where GL cannot be had, fails the test under the test scripts and
// skips it elsewhere, naming why.
#define SKIP_OR_FAIL_WITHOUT_GL(why)                                                               \
    do {                                                                                           \
        if (glRequired()) {                                                                        \
            FAIL() << "no GL context: " << (why)                                                   \
                   << " (the test scripts need a working X display, Xvfb, and Mesa's GL)";         \
        }                                                                                          \
        GTEST_SKIP() << "no GL context: " << (why);                                                \
    } while (false)

class GlContext {
  public:
    GlContext(int width = 800, int height = 600) {
        glfwSetErrorCallback([](int, const char* description) { lastGlfwError() = description; });
        if (!glfwInit()) {
            problem_ = "glfwInit failed: " + lastGlfwError();
            return;
        }
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(width, height, "test", nullptr, nullptr);
        if (window_ == nullptr) {
            problem_ = "no 4.3 core window: " + lastGlfwError();
            return;
        }
        glfwMakeContextCurrent(window_);
        glewExperimental = GL_TRUE;
        ok_ = glewInit() == GLEW_OK;
        if (!ok_) {
            problem_ = "glewInit failed";
        }
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    ~GlContext() {
        if (window_ != nullptr) {
            glfwDestroyWindow(window_);
        }
        glfwTerminate();
        glfwSetErrorCallback(nullptr);
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return ok_; }
    GLFWwindow* window() const { return window_; }
    // Why there is no context, when there is none.
    const std::string& problem() const { return problem_; }

  private:
    // GLFW reports through a plain function: the last description it gave, per thread.
    static std::string& lastGlfwError() {
        thread_local std::string description;
        return description;
    }

    GLFWwindow* window_ = nullptr;
    bool ok_ = false;
    std::string problem_;
};

// One context for a whole test suite: creating a window per test is slow under Xvfb.
class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context_ = new GlContext(); }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() final {
        if (context_ == nullptr || !context_->ok()) {
            SKIP_OR_FAIL_WITHOUT_GL(context_ == nullptr ? "none made" : context_->problem());
        }
        SetUpWithGl();
    }
    // A suite's own preparation, once the context is known to be there.
    virtual void SetUpWithGl() {}
    static inline GlContext* context_ = nullptr;
};
