// Small files that render tests write for themselves: a private temporary directory, text
// files (tiny .obj/.mtl models, shaders) and images with a chosen channel count.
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

  private:
    std::filesystem::path path_;
};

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
