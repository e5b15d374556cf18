// The floor under the game's start-up: a window with the game's kind of GL context, cleared and
// shown once, and nothing else. What it takes in time and memory on a machine is what no change
// to how the game loads can win back there.
//
//     build/test/bench/empty_window        (under X; prints one line and exits)
#include "app/frame_stats.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <iostream>

int main() {
    const auto start = std::chrono::steady_clock::now();
    if (glfwInit() == GLFW_FALSE) {
        std::cerr << "no display\n";
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(800, 600, "empty", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "no GL 4.3 core context\n";
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glewInit();
    glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << "first frame after " << took.count() << " s, peak resident " << peakResidentMib()
              << " MiB\n";
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
