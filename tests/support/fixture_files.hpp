// Small files that the render and asset tests write for themselves: a private temporary
// directory, text files (tiny .obj/.mtl models, shaders), images with a chosen channel count or
// PNG layout, and a 1-bit bitmap font.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes text to a file under the directory (folders made as needed); returns its path.
    std::string write(const std::string& relative, const std::string& text) const;
    // Writes a PNG of the given size and channel count filled with one colour (mid grey unless
    // given per channel); returns its path.
    std::string writePng(const std::string& relative, int width, int height, int channels,
                         const std::vector<unsigned char>& colour = {}) const;
    // Writes a mid-grey RGB JPEG; returns its path.
    std::string writeJpeg(const std::string& relative, int width, int height) const;
    // Writes a PNG in any of the format's own layouts: colour type (0 grey, 2 RGB, 3 palette,
    // 4 grey + alpha, 6 RGBA), bit depth, the packed rows of samples (big-endian for 16 bits)
    // and optional PLTE and tRNS chunk contents. Returns its path.
    std::string writeRawPng(const std::string& relative, int width, int height, int colourType,
                            int bitDepth, const std::vector<std::vector<unsigned char>>& rows,
                            const std::vector<unsigned char>& palette = {},
                            const std::vector<unsigned char>& transparency = {}) const;

  private:
    std::filesystem::path path_;
};

// A 12-pixel 1-bit bitmap font (BDF) in the repository: a space and an "A" 10 pixels wide, so
// its rows take 2 bytes each. Relative to the repository root, where the tests run.
inline const char* const monoBitmapFont = "tests/support/mono_12px.bdf";

// The "A" as coverage: a closed top, a bar at row 5 and two legs, 255 where a bit is set.
inline std::vector<unsigned char> monoFontA() {
    std::vector<unsigned char> coverage;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 10; ++column) {
            const bool full = row == 0 || row == 5 || column == 0 || column == 9;
            coverage.push_back(full ? 255 : 0);
        }
    }
    return coverage;
}

// Switches the working directory for the lifetime of the object.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& directory);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};
