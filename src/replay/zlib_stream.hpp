// The frame stream deflated with zlib, and inflated again only into the size its file claims.
#pragma once

#include "replay/read_outcome.hpp"

#include <cstddef>
#include <span>
#include <vector>

std::vector<std::byte> deflateBytes(std::span<const std::byte> bytes);

// Exactly size bytes from one whole zlib stream that fills compressed; otherwise why not: damaged
// data, a stream that ends early, inflates to more or to less than size, or has bytes after its
// end. Allocates size bytes, so the caller bounds size first.
ReadOutcome<std::vector<std::byte>> inflateExactly(std::span<const std::byte> compressed,
                                                   std::size_t size);
