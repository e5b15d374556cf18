// Temporary fixture files for the tests that read files of their own.
#include "support/fixture_files.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

// Gives each test a temporary directory of its own, fills it with text and image files, and
// deletes it with everything in it at the end. The writing methods take a path relative to that
// directory, create the folders it needs and return the full path. Plain images go through stb,
// while writeRawPng assembles the chunks itself, so a test can choose colour type, bit depth,
// palette and transparency. WorkingDirectory moves the whole process into a directory and back;
// declared after the TempDir it enters, it is destroyed first and leaves before the directory is
// deleted.
TempDir::TempDir() {
    // mkdtemp writes the generated name over the six X characters, so it needs a buffer it may
    // change.
    std::string pattern = (fs::temp_directory_path() / "quarantor-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of a
    // destructor.
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& text) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file.string();
}

// An empty colour leaves every channel at 128, alpha included. Otherwise colour needs at least one
// byte per channel, repeated for each pixel: with 4 channels, byte 5 takes colour[1].
std::string TempDir::writePng(const std::string& relative, int width, int height, int channels,
                              const std::vector<unsigned char>& colour) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels), 128);
    for (std::size_t i = 0; i < pixels.size() && !colour.empty(); ++i) {
        pixels[i] = colour[i % static_cast<std::size_t>(channels)];
    }
    stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels);
    return file.string();
}

std::string TempDir::writeJpeg(const std::string& relative, int width, int height) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 128);
    stbi_write_jpg(file.c_str(), width, height, 3, pixels.data(), 90);
    return file.string();
}

namespace {

std::uint32_t crc32Of(const std::vector<unsigned char>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is applied only when the bit shifted out was set.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void appendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, hence the separate buffer. The
    // type must have at least four characters.
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    appendBigEndian(png, crc32Of(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out{0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty data still gets the final block that ends the stream.
    do {
        // A stored block keeps its length in 16 bits. For 70000 bytes this gives a block of 65535
        // and a last one of 4465.
        const std::size_t length = std::min<std::size_t>(data.size() - offset, 65535);
        const bool last = offset + length == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<unsigned char>(length));
        out.push_back(static_cast<unsigned char>(length >> 8));
        // The length is followed by its complement, low byte first like the length itself, which
        // decoders use as a check.
        out.push_back(static_cast<unsigned char>(~length));
        out.push_back(static_cast<unsigned char>(~length >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < data.size());
    // Adler-32 of the uncompressed data, its first sum starting at 1. The single byte 5 makes both
    // sums 6, stored as 0x00060006.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const unsigned char byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

// Each row must already be packed for the given colour type and bit depth, without a filter byte,
// which is added here.
std::string TempDir::writeRawPng(const std::string& relative, int width, int height, int colourType,
                                 int bitDepth, const std::vector<std::vector<unsigned char>>& rows,
                                 const std::vector<unsigned char>& palette,
                                 const std::vector<unsigned char>& transparency) const {
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {static_cast<unsigned char>(bitDepth),
                                 static_cast<unsigned char>(colourType), 0, 0, 0});
    appendChunk(png, "IHDR", header);
    // PNG requires the palette before the transparency and both before the image data; an empty
    // vector leaves its chunk out.
    if (!palette.empty()) {
        appendChunk(png, "PLTE", palette);
    }
    if (!transparency.empty()) {
        appendChunk(png, "tRNS", transparency);
    }
    std::vector<unsigned char> filtered;
    for (const std::vector<unsigned char>& row : rows) {
        filtered.push_back(0); // filter type None
        filtered.insert(filtered.end(), row.begin(), row.end());
    }
    appendChunk(png, "IDAT", storedZlib(filtered));
    appendChunk(png, "IEND", {});

    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return file.string();
}

// The old directory is saved before the move. The current directory belongs to the whole process,
// so nested objects must be destroyed in reverse order.
WorkingDirectory::WorkingDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
    fs::current_path(previous_);
}
