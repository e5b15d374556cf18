// Decoding with stb_image from memory, and scaling sky faces with stb_image_resize.
#include "assets/image_decode.hpp"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

namespace {

bool jpegHuffmanTablesOverflow(const std::vector<unsigned char>& file);

// What may be handed to stb_image at all.
bool safeToDecode(const std::vector<unsigned char>& file) {
    return !file.empty() && file.size() <= static_cast<std::size_t>(INT_MAX) &&
           !jpegHuffmanTablesOverflow(file);
}

// wanted 0: the file's own channel count.
DecodedImage decode(const std::vector<unsigned char>& file, int wanted) {
    DecodedImage image;
    if (!safeToDecode(file)) {
        return image;
    }
    // This thread's own setting: images may be decoded on several threads at once.
    stbi_set_flip_vertically_on_load_thread(0);
    int fileChannels = 0;
    unsigned char* const pixels =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &image.width,
                              &image.height, &fileChannels, wanted);
    image.channels = wanted != 0 ? wanted : fileChannels;
    const std::size_t bytes = static_cast<std::size_t>(std::max(image.width, 0)) *
                              static_cast<std::size_t>(std::max(image.height, 0)) *
                              static_cast<std::size_t>(std::max(image.channels, 0));
    image.pixels = PixelBuffer(pixels, bytes, stbi_image_free);
    if (pixels == nullptr || image.width <= 0 || image.height <= 0 || image.channels < 1 ||
        image.channels > 4) {
        return DecodedImage{};
    }
    return image;
}

// Debian's stb_image trusts the symbol counts of a JPEG Huffman table: counts adding up to more
// than 256 write past its tables. A file starting like a JPEG (0xFF fill, then SOI) is refused
// when any DHT marker in it, read the way stb_image reads one, holds such a table.
bool jpegHuffmanTablesOverflow(const std::vector<unsigned char>& file) {
    const std::size_t size = file.size();
    std::size_t start = 0;
    while (start < size && file[start] == 0xFF) {
        ++start;
    }
    if (start == 0 || start >= size || file[start] != 0xD8) {
        return false; // not a JPEG
    }
    const auto byteAt = [&](std::size_t at) -> int { return at < size ? file[at] : 0; };
    for (std::size_t marker = start; marker + 1 < size; ++marker) {
        if (file[marker] != 0xFF || file[marker + 1] != 0xC4) {
            continue;
        }
        long left = (byteAt(marker + 2) << 8 | byteAt(marker + 3)) - 2;
        std::size_t at = marker + 4;
        while (left > 0) {
            const int q = byteAt(at);
            if (q >> 4 > 1 || (q & 15) > 3) {
                break; // stb_image stops at such a header
            }
            int symbols = 0;
            for (int i = 1; i <= 16; ++i) {
                symbols += byteAt(at + static_cast<std::size_t>(i));
            }
            if (symbols > 256) {
                return true;
            }
            at += 17 + static_cast<std::size_t>(symbols);
            left -= 17 + symbols;
        }
    }
    return false;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

std::vector<unsigned char> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    // One read of the size the file has, rather than a character at a time; a file that cannot
    // tell its size (a pipe, say) is read to its end the slow way.
    const std::streamoff size = in.tellg();
    if (size > 0 && in.seekg(0)) {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        if (in.read(reinterpret_cast<char*>(bytes.data()), size)) {
            return bytes;
        }
        return {};
    }
    in.clear();
    in.seekg(0);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedImage decodeTexture(const std::vector<unsigned char>& file) {
    DecodedImage image = decode(file, 0);
    if (image.decoded()) {
        image.mipmaps = makeMipmaps(image.width, image.height, image.channels, image.pixels.data());
    }
    return image;
}

int skyFaceEdge(const std::vector<std::vector<unsigned char>>& faceFiles) {
    std::vector<int> squareEdges;
    int firstWidth = 0;
    for (const std::vector<unsigned char>& file : faceFiles) {
        int width = 0;
        int height = 0;
        int channels = 0;
        if (!safeToDecode(file) ||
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
    DecodedImage scaled{edge,
                        edge,
                        3,
                        PixelBuffer::uninitialised(static_cast<std::size_t>(edge) *
                                                   static_cast<std::size_t>(edge) * 3),
                        {}};
    if (scaled.pixels.empty() || stbir_resize_uint8(face.pixels.data(), face.width, face.height, 0,
                                                    scaled.pixels.data(), edge, edge, 0, 3) == 0) {
        return DecodedImage{};
    }
    return scaled;
}
