// Reading and decoding the sky's faces.
#include "assets/sky_images.hpp"

#include <vector>

SkyImages decodeSkyImages(const std::array<const char*, 6>& faces) {
    SkyImages sky;
    std::vector<std::vector<unsigned char>> files;
    files.reserve(faces.size());
    for (const char* face : faces) {
        files.push_back(readFileBytes(face));
    }
    const int edge = skyFaceEdge(files);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        sky.paths[i] = faces[i];
        sky.faces[i] = decodeSkyFace(files[i], edge, sky.problems[i]);
        files[i] = {}; // its pixels are out: the file's bytes go before the next face's come
    }
    return sky;
}
