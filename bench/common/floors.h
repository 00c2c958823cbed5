// The work of the memory-traffic baselines (baselines.cpp), shared with the benchmarks
// that check their output against a baseline before timing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace talix::bench {

// out[i] = a[i] ^ b[i]: reads two buffers and writes a third, the traffic of a raster
// operation on source and destination (SRCINVERT computes exactly this).
void XorInto(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count);

}  // namespace talix::bench
