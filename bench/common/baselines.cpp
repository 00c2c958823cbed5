// Shared baselines that other benchmarks are compared with in the same run.
//   BM_Memcpy/<W>x<H>: copying a W*H 32-bit surface with memcpy.
//   BM_BandwidthFloor/<operation>/<W>x<H>: the least memory traffic an operation on a W*H
//   surface needs:
//     read2write1  32-bit pixels: two buffers read, a third written (SRCINVERT's traffic)
//     blend24      24-bit rows: three buffers read, a fourth written (the mask blend's)
#include "bench/common/floors.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace talix::bench {

void XorInto(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = a[i] ^ b[i];
}

}  // namespace talix::bench

namespace {

void Memcpy(benchmark::State& state, int w, int h) {
  size_t bytes = static_cast<size_t>(w) * h * 4;
  std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void ReadTwoWriteOne(benchmark::State& state, int w, int h) {
  size_t n = static_cast<size_t>(w) * h;
  std::vector<uint32_t> a(n, 0x11223344), b(n, 0x55667788), out(n);
  for (auto _ : state) {
    talix::bench::XorInto(a.data(), b.data(), out.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n * 12));
}

size_t Buffer24Bytes(int w, int h) { return ((size_t(w) * 3 + 3) & ~size_t{3}) * size_t(h); }

// Word by word over three 24-bit buffers into a fourth.
void ReadThreeWriteOne24(benchmark::State& state, int w, int h) {
  const size_t words = Buffer24Bytes(w, h) / 8;
  std::vector<uint64_t> a(words, 1), b(words, 2), c(words, 3), out(words);
  for (auto _ : state) {
    for (size_t i = 0; i < words; ++i) out[i] = a[i] | b[i] | c[i];
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(words * 8 * 4));
}

BENCHMARK_CAPTURE(Memcpy, 1280x1024, 1280, 1024)->Name("BM_Memcpy/1280x1024");
BENCHMARK_CAPTURE(Memcpy, 800x600, 800, 600)->Name("BM_Memcpy/800x600");
BENCHMARK_CAPTURE(ReadTwoWriteOne, 1280x1024, 1280, 1024)
    ->Name("BM_BandwidthFloor/read2write1/1280x1024");
BENCHMARK_CAPTURE(ReadThreeWriteOne24, 1920x1080, 1920, 1080)
    ->Name("BM_BandwidthFloor/blend24/1920x1080");

}  // namespace
