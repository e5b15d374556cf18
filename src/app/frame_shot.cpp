// Back-buffer read-back into a PNG file.
#include "app/frame_shot.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
// Assimp pulls in a library that exports stbi_write_* symbols of its own: keep ours private.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <vector>

bool saveFrame(GLFWwindow* window, const std::string& path) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    if (width <= 0 || height <= 0) {
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG's is the top one.
    std::vector<unsigned char> image(pixels.size());
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        const std::size_t from = (static_cast<std::size_t>(height) - 1 - row) * rowBytes;
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    image.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    return stbi_write_png(path.c_str(), width, height, 3, image.data(),
                          static_cast<int>(rowBytes)) != 0;
}
