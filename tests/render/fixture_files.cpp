// Temporary fixture files for the render tests.
#include "render/fixture_files.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

// Makes scratch files and directories for tests and undoes the changes in destructors: one class
// removes its whole tree, the other returns to the previous working directory. A test that uses
// both must declare the WorkingDirectory last, so that it is destroyed first and the process has
// left the tree before it is removed.
TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "render-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    // With an error_code, file system failures do not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& text) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file.string();
}

std::string TempDir::writePng(const std::string& relative, int width, int height, int channels,
                              const std::vector<unsigned char>& colour) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels), 128);
    // Byte i belongs to channel i % channels, so colour needs at least that many entries; an empty
    // colour leaves 128 everywhere.
    for (std::size_t i = 0; i < pixels.size() && !colour.empty(); ++i) {
        pixels[i] = colour[i % static_cast<std::size_t>(channels)];
    }
    stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels);
    return file.string();
}

WorkingDirectory::WorkingDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
    fs::current_path(previous_);
}
