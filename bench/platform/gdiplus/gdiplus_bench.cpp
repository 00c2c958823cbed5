// GDI+ fills against pixman on the same pixels in the same run:
//   BM_GdipFillGradient/1280x1024 vs BM_PixmanLinearGradient/1280x1024 (a vertical
//     two-colour linear gradient, repeating, composited with SRC)
//   BM_GdipFillRect/1280x1024     vs BM_PixmanFill/1280x1024 (a solid fill)
// Before timing, each pair is drawn once and the pixels compared (the X byte aside);
// a difference fails the benchmark.
#include "tests/support/dib_surface.h"

#include <gdiplus.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Gdiplus;

constexpr int kW = 1280, kH = 1024;
constexpr ARGB kTop = 0xFFF8F8F8, kBottom = 0xFFE7E7E7, kSolid = 0xFF336699;

// GDI+ started for the whole run.
void EnsureStarted() {
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    GdiplusStartupInput input;
    GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;
}

// A white 32-bit top-down DIB in its own memory DC, with graphics over it.
class GdipTarget {
 public:
  GdipTarget() : surface_(kW, kH, 0xFFFFFF) {
    EnsureStarted();
    GdipCreateFromHDC(surface_.dc(), &graphics_);
  }
  ~GdipTarget() { GdipDeleteGraphics(graphics_); }
  GpGraphics* graphics() const { return graphics_; }
  uint32_t At(int x, int y) const { return surface_.At(x, y); }

 private:
  talix::testing::DibSurface surface_;
  GpGraphics* graphics_ = nullptr;
};

// A pixman image over its own pixels.
struct PixmanTarget {
  PixmanTarget() : pixels(size_t(kW) * kH) {
    image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, pixels.data(), kW * 4);
  }
  ~PixmanTarget() { pixman_image_unref(image); }
  std::vector<uint32_t> pixels;
  pixman_image_t* image;
};

bool SamePixels(const GdipTarget& a, const std::vector<uint32_t>& b) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (a.At(x, y) != (b[size_t(y) * kW + size_t(x)] & 0xFFFFFF)) return false;
  return true;
}

GpBrush* GradientBrush() {
  GpRect rect{0, 0, kW, kH};
  GpLineGradient* brush = nullptr;
  GdipCreateLineBrushFromRectWithAngleI(&rect, kTop, kBottom, 90, FALSE, WrapModeTile, &brush);
  return reinterpret_cast<GpBrush*>(brush);
}

// pixman samples at (x + 0.5, y + 0.5); GDI+ pixel centres are at integers. With the end
// points half a pixel down, row y is t = y / kH on both sides.
pixman_image_t* PixmanGradient() {
  pixman_point_fixed_t p1{0, pixman_double_to_fixed(0.5)};
  pixman_point_fixed_t p2{0, pixman_double_to_fixed(kH + 0.5)};
  auto colour = [](ARGB c) {
    uint16_t v = uint16_t((c & 0xFF) * 257);
    return pixman_color_t{v, v, v, 0xFFFF};
  };
  pixman_gradient_stop_t stops[2] = {{0, colour(kTop)}, {pixman_int_to_fixed(1), colour(kBottom)}};
  pixman_image_t* gradient = pixman_image_create_linear_gradient(&p1, &p2, stops, 2);
  pixman_image_set_repeat(gradient, PIXMAN_REPEAT_NORMAL);
  return gradient;
}

void GdipGradient(GdipTarget& t, GpBrush* brush) {
  GdipFillRectangleI(t.graphics(), brush, 0, 0, kW, kH);
}
void PixmanGradientFill(PixmanTarget& t, pixman_image_t* gradient) {
  pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, t.image, 0, 0, 0, 0, 0, 0, kW, kH);
}
void GdipSolid(GdipTarget& t, GpBrush* brush) { GdipFillRectangleI(t.graphics(), brush, 0, 0, kW, kH); }
void PixmanSolid(PixmanTarget& t) {
  pixman_fill(t.pixels.data(), kW, 32, 0, 0, kW, kH, kSolid & 0xFFFFFF);
}

// Both sides once, compared; when they differ the benchmark fails and its loop never
// runs.
template <typename Gdip, typename Pixman>
void SameOutput(benchmark::State& state, Gdip gdip, Pixman pixman) {
  GdipTarget a;
  PixmanTarget b;
  gdip(a);
  pixman(b);
  if (!SamePixels(a, b.pixels)) state.SkipWithError("GDI+ and pixman pixels differ");
}

void SetPixels(benchmark::State& state) {
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void BM_GdipFillGradient(benchmark::State& state) {
  EnsureStarted();
  GpBrush* brush = GradientBrush();
  pixman_image_t* gradient = PixmanGradient();
  SameOutput(state, [&](GdipTarget& t) { GdipGradient(t, brush); },
                         [&](PixmanTarget& t) { PixmanGradientFill(t, gradient); });
  pixman_image_unref(gradient);
  GdipTarget target;
  for (auto _ : state) {
    GdipGradient(target, brush);
    benchmark::ClobberMemory();
  }
  GdipDeleteBrush(brush);
  SetPixels(state);
}

void BM_PixmanLinearGradient(benchmark::State& state) {
  EnsureStarted();
  GpBrush* brush = GradientBrush();
  pixman_image_t* gradient = PixmanGradient();
  SameOutput(state, [&](GdipTarget& t) { GdipGradient(t, brush); },
                         [&](PixmanTarget& t) { PixmanGradientFill(t, gradient); });
  GdipDeleteBrush(brush);
  PixmanTarget target;
  for (auto _ : state) {
    PixmanGradientFill(target, gradient);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(gradient);
  SetPixels(state);
}

GpBrush* SolidBrush() {
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(kSolid, &brush);
  return reinterpret_cast<GpBrush*>(brush);
}

void BM_GdipFillRect(benchmark::State& state) {
  EnsureStarted();
  GpBrush* brush = SolidBrush();
  SameOutput(state, [&](GdipTarget& t) { GdipSolid(t, brush); },
                         [&](PixmanTarget& t) { PixmanSolid(t); });
  GdipTarget target;
  for (auto _ : state) {
    GdipSolid(target, brush);
    benchmark::ClobberMemory();
  }
  GdipDeleteBrush(brush);
  SetPixels(state);
}

void BM_PixmanFill(benchmark::State& state) {
  EnsureStarted();
  GpBrush* brush = SolidBrush();
  SameOutput(state, [&](GdipTarget& t) { GdipSolid(t, brush); },
                         [&](PixmanTarget& t) { PixmanSolid(t); });
  GdipDeleteBrush(brush);
  PixmanTarget target;
  for (auto _ : state) {
    PixmanSolid(target);
    benchmark::ClobberMemory();
  }
  SetPixels(state);
}

BENCHMARK(BM_GdipFillGradient)->Name("BM_GdipFillGradient/1280x1024");
BENCHMARK(BM_PixmanLinearGradient)->Name("BM_PixmanLinearGradient/1280x1024");
BENCHMARK(BM_GdipFillRect)->Name("BM_GdipFillRect/1280x1024");
BENCHMARK(BM_PixmanFill)->Name("BM_PixmanFill/1280x1024");

}  // namespace
