// Raster kernels against pixman on the same pixels in the same run:
//   BM_AlphaBlendConst/1280x1024     vs BM_PixmanOverConst/1280x1024 (OVER with a solid mask)
//   BM_AlphaBlendPerPixel/1280x1024  vs BM_PixmanOverPerPixel/1280x1024 (premultiplied OVER)
//   BM_StretchHalftone/640x480to1280x1024 vs BM_PixmanBoxScale/640x480to1280x1024
//     (pixman's area-averaging scale, bench/common/pixman_box.h)
// Before timing, each of ours draws once and its peer once on the same pixels; the results
// must agree within 1 per channel for the blends (the two round their products
// differently) and within 2 for the scale (pixman's 16-bit weights against our 8-bit ones,
// on random pixels, where a box misplaced by a pixel would differ by up to 255).
#include "bench/common/pixman_box.h"
#include "bench/common/same_output.h"
#include "platform/gdi/raster/alpha.h"
#include "platform/gdi/raster/stretch.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

namespace {

using talix::gdi::Surface32;
using namespace talix::gdi::raster;

// Pixels owned by a vector, seen both as a surface and as a pixman image.
struct Image {
  Image(int w, int h, pixman_format_code_t format) : pixels(static_cast<size_t>(w) * h) {
    surface = Surface32{reinterpret_cast<uint8_t*>(pixels.data()), w, h,
                        static_cast<ptrdiff_t>(w) * 4};
    image = pixman_image_create_bits(format, w, h, pixels.data(), w * 4);
  }
  ~Image() { pixman_image_unref(image); }

  std::vector<uint32_t> pixels;
  Surface32 surface;
  pixman_image_t* image;
};

// Premultiplied pixels in runs of 64: transparent, opaque and translucent, as icons and
// skins have them.
void FillPremultiplied(std::vector<uint32_t>* pixels, uint32_t seed) {
  std::mt19937 rng(seed);
  for (size_t i = 0; i < pixels->size(); ++i) {
    const uint32_t kind = (i / 64) % 3;
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() & 0xff;
    uint32_t p = a << 24;
    for (int shift = 0; shift < 24; shift += 8) p |= ((rng() & 0xff) * a / 255) << shift;
    (*pixels)[i] = p;
  }
}

void FillRandom(std::vector<uint32_t>* pixels, uint32_t seed) {
  std::mt19937 rng(seed);
  for (uint32_t& p : *pixels) p = rng() | 0xff000000u;
}

constexpr int kW = 1280, kH = 1024;

void SetPixels(benchmark::State& state, int w, int h) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * w * h);
}

constexpr int kTolerance = 1, kScaleTolerance = 2;

// Fills a kW x kH source (premultiplied runs, or opaque random pixels) and an opaque random
// destination.
void FillBlendInputs(Image& src, Image& dst, bool premultiplied) {
  if (premultiplied) {
    FillPremultiplied(&src.pixels, 3);
  } else {
    FillRandom(&src.pixels, 1);
  }
  FillRandom(&dst.pixels, 2);
}

// Times `blend(src, dst)`; with a `peer`, first checks that both give the same pixels.
template <class Blend, class Peer = std::nullptr_t>
void RunBlend(benchmark::State& state, pixman_format_code_t src_format, bool premultiplied,
              Blend blend, Peer peer = nullptr) {
  Image src(kW, kH, src_format), dst(kW, kH, PIXMAN_a8r8g8b8);
  FillBlendInputs(src, dst, premultiplied);
  if constexpr (!std::is_same_v<Peer, std::nullptr_t>) {
    Image peerDst(kW, kH, PIXMAN_a8r8g8b8);
    peerDst.pixels = dst.pixels;
    blend(src, dst);
    peer(src, peerDst);
    if (!talix::bench::RequireSame(state, "blended pixels", dst.pixels, peerDst.pixels, kTolerance))
      return;
  }
  for (auto _ : state) {
    blend(src, dst);
    benchmark::ClobberMemory();
  }
  SetPixels(state, kW, kH);
}

void OursConst(Image& src, Image& dst) {
  AlphaBlendCopy(dst.surface, {0, 0, kW, kH}, src.surface, {0, 0, kW, kH}, {128, false}, nullptr);
}

// OVER through a solid mask of alpha 128.
void PixmanConst(Image& src, Image& dst) {
  static const pixman_color_t alpha{0, 0, 0, 0x8080};
  static pixman_image_t* const mask = pixman_image_create_solid_fill(&alpha);
  pixman_image_composite32(PIXMAN_OP_OVER, src.image, mask, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
}

void OursPerPixel(Image& src, Image& dst) {
  AlphaBlendCopy(dst.surface, {0, 0, kW, kH}, src.surface, {0, 0, kW, kH}, {255, true}, nullptr);
}

void PixmanPerPixel(Image& src, Image& dst) {
  pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
}

void AlphaBlendConst(benchmark::State& state) {
  RunBlend(state, PIXMAN_x8r8g8b8, false, OursConst, PixmanConst);
}
void PixmanOverConst(benchmark::State& state) { RunBlend(state, PIXMAN_x8r8g8b8, false, PixmanConst); }
void AlphaBlendPerPixel(benchmark::State& state) {
  RunBlend(state, PIXMAN_a8r8g8b8, true, OursPerPixel, PixmanPerPixel);
}
void PixmanOverPerPixel(benchmark::State& state) { RunBlend(state, PIXMAN_a8r8g8b8, true, PixmanPerPixel); }

constexpr int kSrcW = 640, kSrcH = 480;

// The scale's source (random opaque pixels) and target, set up for pixman's box scale.
struct StretchImages {
  StretchImages() {
    FillRandom(&src.pixels, 5);
    talix::bench::SetBoxScale(src.image, kSrcW, kSrcH, kW, kH);
  }
  void Ours() {
    StretchCopy(dst.surface, {0, 0, kW, kH}, src.surface, {0, 0, kSrcW, kSrcH},
                StretchMode::kHalftone, nullptr);
  }
  void Pixman() {
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, kW, kH);
  }

  Image src{kSrcW, kSrcH, PIXMAN_a8r8g8b8}, dst{kW, kH, PIXMAN_a8r8g8b8};
};

void StretchHalftone(benchmark::State& state) {
  StretchImages images;
  images.Pixman();
  const std::vector<uint32_t> peer = images.dst.pixels;
  images.Ours();
  if (!talix::bench::RequireSame(state, "stretched pixels", images.dst.pixels, peer, kScaleTolerance))
    return;
  for (auto _ : state) {
    images.Ours();
    benchmark::ClobberMemory();
  }
  SetPixels(state, kW, kH);
}

void PixmanBoxScale(benchmark::State& state) {
  StretchImages images;
  for (auto _ : state) {
    images.Pixman();
    benchmark::ClobberMemory();
  }
  SetPixels(state, kW, kH);
}

BENCHMARK(AlphaBlendConst)->Name("BM_AlphaBlendConst/1280x1024");
BENCHMARK(PixmanOverConst)->Name("BM_PixmanOverConst/1280x1024");
BENCHMARK(AlphaBlendPerPixel)->Name("BM_AlphaBlendPerPixel/1280x1024");
BENCHMARK(PixmanOverPerPixel)->Name("BM_PixmanOverPerPixel/1280x1024");
BENCHMARK(StretchHalftone)->Name("BM_StretchHalftone/640x480to1280x1024");
BENCHMARK(PixmanBoxScale)->Name("BM_PixmanBoxScale/640x480to1280x1024");

}  // namespace
