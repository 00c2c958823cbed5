// BitBlt between memory DCs against the baselines of bench/common on the same surface size:
//   BM_BitBltCopy/<W>x<H>: SRCCOPY of a whole 32-bit bitmap, against BM_Memcpy/<W>x<H>.
//   BM_BitBltInvert/<W>x<H>: SRCINVERT, the general source-and-destination path, against
//     BM_BandwidthFloor/read2write1/<W>x<H> (source and destination read, destination
//     written: the same bytes moved).
// Before timing, one blit of patterned pixels is checked against what the baseline's own
// code makes of the same pixels (a copy; source XOR destination).
#include "bench/common/floors.h"
#include "bench/common/same_output.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Random colours; the fourth byte, which a device-dependent bitmap does not keep, is 0.
std::vector<uint32_t> Pattern(int w, int h, uint32_t seed) {
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  for (uint32_t& p : pixels) p = (seed = seed * 1664525u + 1013904223u) >> 8;
  return pixels;
}

// A memory DC with a 32-bit bitmap of its own.
class BitmapDc {
 public:
  BitmapDc(int w, int h, const std::vector<uint32_t>& pixels)
      : dc(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(w, h, 1, 32, pixels.data())),
        old_(SelectObject(dc, bitmap_)), bytes_(pixels.size() * 4) {}
  ~BitmapDc() {
    SelectObject(dc, old_);
    DeleteDC(dc);
    DeleteObject(bitmap_);
  }
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;

  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> pixels(bytes_ / 4);
    GetBitmapBits(bitmap_, LONG(bytes_), pixels.data());
    return pixels;
  }

  const HDC dc;

 private:
  HBITMAP bitmap_;
  HGDIOBJ old_;
  size_t bytes_;
};

// What the baseline makes of the source and destination pixels.
std::vector<uint32_t> BaselineOutput(DWORD rop, const std::vector<uint32_t>& src,
                                     const std::vector<uint32_t>& dst) {
  if (rop == SRCCOPY) return src;
  std::vector<uint32_t> out(src.size());
  talix::bench::XorInto(src.data(), dst.data(), out.data(), out.size());
  return out;
}

void Blit(benchmark::State& state, int w, int h, DWORD rop) {
  const std::vector<uint32_t> srcPixels = Pattern(w, h, 1), dstPixels = Pattern(w, h, 2);
  BitmapDc src(w, h, srcPixels), dst(w, h, dstPixels);
  BitBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, rop);
  if (!talix::bench::RequireSame(state, "blitted pixels", dst.Pixels(),
                                 BaselineOutput(rop, srcPixels, dstPixels)))
    return;
  for (auto _ : state) {
    BitBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, rop);
    benchmark::ClobberMemory();
  }
  const int64_t surfaces = rop == SRCCOPY ? 1 : 3;  // counted as each baseline counts
  state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4 * surfaces);
}

BENCHMARK_CAPTURE(Blit, copy, 1280, 1024, SRCCOPY)->Name("BM_BitBltCopy/1280x1024");
BENCHMARK_CAPTURE(Blit, invert, 1280, 1024, SRCINVERT)->Name("BM_BitBltInvert/1280x1024");

}  // namespace
