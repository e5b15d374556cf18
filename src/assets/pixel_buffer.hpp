// Decoded pixels left in the memory the decoder wrote them to, so the bytes GL is handed are
// never copied, nor zero-filled before being written. Moved, never copied; frees itself.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

// Frees the bytes with the function of whoever allocated them.
struct PixelRelease {
    void (*release)(void*) = nullptr;
    void operator()(unsigned char* bytes) const { release(bytes); }
};

class PixelBuffer {
  public:
    using Release = void (*)(void*);

    PixelBuffer() = default;
    // Takes over bytes that `release` frees (stb_image's free function for what it decoded).
    PixelBuffer(unsigned char* bytes, std::size_t size, Release release)
        : bytes_(bytes, PixelRelease{release}), size_(bytes != nullptr ? size : 0) {}

    // Room for `size` bytes that the caller fills: not cleared first. Empty when out of memory.
    static PixelBuffer uninitialised(std::size_t size) {
        return {static_cast<unsigned char*>(std::malloc(size)), size, std::free};
    }

    unsigned char* data() { return bytes_.get(); }
    const unsigned char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const unsigned char* begin() const { return bytes_.get(); }
    const unsigned char* end() const { return bytes_.get() + size_; }

  private:
    std::unique_ptr<unsigned char, PixelRelease> bytes_;
    std::size_t size_ = 0;
};
