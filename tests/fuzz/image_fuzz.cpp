// Fuzzing the image path of model textures and sky faces: whatever the file holds, what comes
// out is exactly width x height x channels bytes (every one of them is read here, so a short
// buffer shows up under AddressSanitizer), and a sky face has the edge it was asked for.
#include "assets/image_decode.hpp"
#include "fuzz_check.hpp"

#include <cstdint>
#include <numeric>

namespace {

void checkImage(const DecodedImage& image, int channels) {
    if (!image.decoded()) {
        return;
    }
    FUZZ_CHECK(image.width > 0 && image.height > 0);
    FUZZ_CHECK(channels == 0 ? image.channels >= 1 && image.channels <= 4
                             : image.channels == channels);
    FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) *
                                          static_cast<std::size_t>(image.height) *
                                          static_cast<std::size_t>(image.channels));
    volatile unsigned sum = std::accumulate(image.pixels.begin(), image.pixels.end(), 0u);
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> file(data, data + size);
    checkImage(decodeTexture(file), 0);

    // As the first face of a sky, and beside faces of some other small size.
    const int edge = skyFaceEdge({file});
    std::string problem;
    const DecodedImage own = decodeSkyFace(file, edge, problem);
    checkImage(own, 3);
    FUZZ_CHECK(problem.empty() || own.width != own.height || !own.decoded() || own.width == edge);

    const int otherEdge = size == 0 ? 1 : 1 + data[size - 1] % 48;
    const DecodedImage scaled = decodeSkyFace(file, otherEdge, problem);
    checkImage(scaled, 3);
    FUZZ_CHECK(!scaled.decoded() || (scaled.width == otherEdge && scaled.height == otherEdge));
    return 0;
}
