// Decoding with stb_image from memory, and scaling sky faces with stb_image_resize.
#include "render/image_decode.hpp"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Turns encoded image bytes into packed 8-bit pixels held in a DecodedImage. Textures keep their
// own channel count, while sky faces are forced to three channels and resized when they differ
// from a common edge. That edge comes from skyFaceEdge, which reads only the image headers, so it
// has to run over the whole set before decodeSkyFace handles a single face. Input that cannot be
// decoded yields an empty image, which must be tested for before its pixels are used.
struct StbFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// wanted 0: the file's own channel count.
DecodedImage decode(const std::vector<unsigned char>& file, int wanted) {
    DecodedImage image;
    // stb takes the length as an int, so a larger size would be narrowed to a wrong one.
    if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX)) {
        return image;
    }
    // The flip flag is global to stb_image; setting it here keeps rows top first whatever other
    // code chose.
    stbi_set_flip_vertically_on_load(0);
    int fileChannels = 0;
    const std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &image.width,
                              &image.height, &fileChannels, wanted));
    // stb reports the file's own count even when it converts: an RGBA file with wanted 3 sets
    // fileChannels to 4, yet the buffer holds 3 bytes per pixel.
    image.channels = wanted != 0 ? wanted : fileChannels;
    // A fresh image is returned because the failed one may already carry a width and height.
    if (pixels == nullptr || image.width <= 0 || image.height <= 0 || image.channels < 1 ||
        image.channels > 4) {
        return DecodedImage{};
    }
    const std::size_t bytes = static_cast<std::size_t>(image.width) *
                              static_cast<std::size_t>(image.height) *
                              static_cast<std::size_t>(image.channels);
    image.pixels.assign(pixels.get(), pixels.get() + bytes);
    return image;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

std::vector<unsigned char> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedImage decodeTexture(const std::vector<unsigned char>& file) {
    return decode(file, 0);
}

// Picks the edge that most square faces share. Squares of 512, 1024 and 1024 score 1, 2 and 2,
// giving 1024; on a tie the earlier face wins, since only a higher count replaces the best.
// Without squares the first readable width is used, and with no readable face the result is 0,
// which turns scaling off in decodeSkyFace.
int skyFaceEdge(const std::vector<std::vector<unsigned char>>& faceFiles) {
    std::vector<int> squareEdges;
    int firstWidth = 0;
    for (const std::vector<unsigned char>& file : faceFiles) {
        int width = 0;
        int height = 0;
        int channels = 0;
        if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX) ||
            stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                                  &channels) == 0 ||
            width <= 0 || height <= 0) {
            continue;
        }
        firstWidth = firstWidth == 0 ? width : firstWidth;
        if (width == height) {
            squareEdges.push_back(width);
        }
    }
    int edge = firstWidth;
    long best = 0;
    for (const int candidate : squareEdges) {
        const long shared = std::count(squareEdges.begin(), squareEdges.end(), candidate);
        if (shared > best) {
            best = shared;
            edge = candidate;
        }
    }
    return edge;
}

DecodedImage decodeSkyFace(const std::vector<unsigned char>& file, int edge, std::string& problem) {
    problem.clear();
    DecodedImage face = decode(file, 3);
    if (!face.decoded() || edge <= 0 || (face.width == edge && face.height == edge)) {
        return face;
    }
    // A cube map whose faces differ in size is incomplete and GL draws the whole sky black.
    problem = "is " + sizeText(face.width, face.height) + ", " +
              (face.width != face.height ? std::string("not square")
                                         : "not the size of the other faces") +
              "; scaled to " + sizeText(edge, edge);
    DecodedImage scaled{edge, edge, 3, {}};
    scaled.pixels.resize(static_cast<std::size_t>(edge) * static_cast<std::size_t>(edge) * 3);
    // Strides of 0 mean tightly packed rows, which is how both buffers are laid out.
    if (stbir_resize_uint8(face.pixels.data(), face.width, face.height, 0, scaled.pixels.data(),
                           edge, edge, 0, 3) == 0) {
        return DecodedImage{};
    }
    return scaled;
}
