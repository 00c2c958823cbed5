// The image store's transforms against peers on the same pixels in the same run:
//   BM_Resize/1920x1080to1280x720: CNBitmapUtil::Resize with HALFTONE (box filter) into the
//     reused target frame, against
//   BM_PixmanBoxScale/1920x1080to1280x720/rgb24: pixman's area-averaging scale of the same
//     24-bit pixels (bench/common/pixman_box.h).
//   BM_ResampleKernel/1920x1080to1280x720/plain: the bilinear resample behind ResizeDither
//     without the dither, on rows in memory, against the same pixman scale.
//   BM_ResampleDitherKernel/1920x1080to1280x720: the same resample with the dither,
//   BM_ResizeDither/1920x1080to1280x720[/plain]: the whole ResizeDither (frame read, noise
//     table, resample, new frame), dithering on / off: reported without a peer.
//   BM_BlendAlpha/1920x1080: AlphaBlendBitmaps of one index over a background read anew
//     each step (the animation case); its floor is BM_BandwidthFloor/blend24/1920x1080.
// Before timing, the resize and the plain resample are checked against pixman's picture:
// equal within 2 for the box filters (16-bit weights against our 8-bit ones), within 4 for
// the bilinear resample, a different filter, which samples a quarter pixel away from the
// box's centre and rounds down three times. The picture is waves a hundred pixels long, so
// that a channel, row or frame out of place differs by far more.
#include "bench/common/pixman_box.h"
#include "bench/common/same_output.h"
#include "image/NBitmapUtil.h"
#include "image/transform/resize_dither.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kTargetWidth = 1280, kTargetHeight = 720;
constexpr int kBoxTolerance = 2, kBilinearTolerance = 4;

// Packed B, G, R rows, top row first: waves of a few dozen pixels in each channel.
std::vector<uint8_t> WaveRows(int w, int h, int seed) {
  std::vector<uint8_t> rows(size_t(w) * size_t(h) * 3);
  const double k = 2 * 3.14159265358979 / 128;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = rows.data() + (size_t(y) * w + x) * 3;
      p[0] = uint8_t(128 + 100 * std::sin(k * (x + seed)));
      p[1] = uint8_t(128 + 100 * std::sin(k * 1.3 * y));
      p[2] = uint8_t(128 + 100 * std::sin(k * 0.8 * (x + y)));
    }
  return rows;
}

std::unique_ptr<CNBitmapUtil> StoreWith(std::initializer_list<CNBitmapUtil::BitmapType> slots) {
  auto store = std::make_unique<CNBitmapUtil>();
  int seed = 0;
  for (CNBitmapUtil::BitmapType slot : slots) {
    std::vector<uint8_t> rows = WaveRows(kWidth, kHeight, seed += 40);
    store->CreateBitmapFromData(kWidth, kHeight, reinterpret_cast<char*>(rows.data()), slot, 0);
  }
  return store;
}

pixman_image_t* Rgb24Image(int w, int h, std::vector<uint8_t>& rows) {
  return pixman_image_create_bits(PIXMAN_r8g8b8, w, h, reinterpret_cast<uint32_t*>(rows.data()), w * 3);
}

// pixman scaling the wave picture of StoreWith's first slot, 24-bit pixels both sides.
struct PixmanBoxScaler {
  PixmanBoxScaler() { talix::bench::SetBoxScale(from, kWidth, kHeight, kTargetWidth, kTargetHeight); }
  ~PixmanBoxScaler() {
    pixman_image_unref(from);
    pixman_image_unref(to);
  }
  PixmanBoxScaler(const PixmanBoxScaler&) = delete;
  PixmanBoxScaler& operator=(const PixmanBoxScaler&) = delete;

  void Scale() {
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kTargetWidth, kTargetHeight);
  }

  std::vector<uint8_t> source = WaveRows(kWidth, kHeight, 40);
  std::vector<uint8_t> target = std::vector<uint8_t>(size_t(kTargetWidth) * kTargetHeight * 3);
  pixman_image_t* from = Rgb24Image(kWidth, kHeight, source);
  pixman_image_t* to = Rgb24Image(kTargetWidth, kTargetHeight, target);
};

std::vector<uint8_t> PixmanBoxScaled() {
  PixmanBoxScaler scaler;
  scaler.Scale();
  return scaler.target;
}

void SetPixels(benchmark::State& state) {
  state.SetItemsProcessed(int64_t(state.iterations()) * kTargetWidth * kTargetHeight);
}

void Resize(benchmark::State& state) {
  auto store = StoreWith({CNBitmapUtil::BT_IMAGE});
  store->Resize(CNBitmapUtil::BT_IMAGE, 0, kTargetWidth, kTargetHeight, 1);
  std::vector<uint8_t> ours(size_t(kTargetWidth) * kTargetHeight * 3);
  store->GetBitmapDataNA(CNBitmapUtil::BT_IMAGE_RESIZED, 0, reinterpret_cast<char*>(ours.data()));
  if (!talix::bench::RequireSame(state, "resized pixels", ours, PixmanBoxScaled(), kBoxTolerance)) return;
  for (auto _ : state) benchmark::DoNotOptimize(store->Resize(CNBitmapUtil::BT_IMAGE, 0, kTargetWidth, kTargetHeight, 1));
  SetPixels(state);
}

void PixmanBoxScale(benchmark::State& state) {
  PixmanBoxScaler scaler;
  for (auto _ : state) {
    scaler.Scale();
    benchmark::ClobberMemory();
  }
  SetPixels(state);
}

void ResizeDither(benchmark::State& state, int strength, int level) {
  auto store = StoreWith({CNBitmapUtil::BT_IMAGE});
  for (auto _ : state) {
    store->ResizeDither(CNBitmapUtil::BT_IMAGE, 0, 0, 0, kWidth, kHeight, kTargetWidth, kTargetHeight,
                        strength, level);
    benchmark::ClobberMemory();
  }
  SetPixels(state);
}

void ResampleKernel(benchmark::State& state, int strength, int level) {
  const std::vector<uint8_t> packed = WaveRows(kWidth, kHeight, 40);
  std::vector<uint8_t> noise(talix::image::kDitherNoiseBytes);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t(i * 131 >> 3);
  std::vector<uint8_t> target(size_t(kTargetWidth) * 3 * kTargetHeight);
  const talix::image::DitherSource source{packed.data(), kWidth, kHeight, kWidth * 3};
  const talix::image::DitherRequest request{0, 0, kWidth, kHeight, kTargetWidth, kTargetHeight, strength, level};
  talix::image::ResampleWithDither(source, request, noise.data(), target.data(), kTargetWidth * 3);
  if (strength == 0 &&
      !talix::bench::RequireSame(state, "resampled pixels", target, PixmanBoxScaled(), kBilinearTolerance))
    return;
  for (auto _ : state) {
    talix::image::ResampleWithDither(source, request, noise.data(), target.data(), kTargetWidth * 3);
    benchmark::ClobberMemory();
  }
  SetPixels(state);
}

void BlendAlpha(benchmark::State& state) {
  auto store = StoreWith({CNBitmapUtil::BT_IMAGE, CNBitmapUtil::BT_ALPHA, CNBitmapUtil::BT_BACKGROUND});
  for (auto _ : state) benchmark::DoNotOptimize(store->AlphaBlendBitmaps(0, 0, 0));
  store->AlphaBlendBitmaps(1, 0, 0);
  const int64_t rowBytes = (kWidth * 3 + 3) & ~3;
  state.SetBytesProcessed(int64_t(state.iterations()) * rowBytes * kHeight * 4);
}

BENCHMARK(Resize)->Name("BM_Resize/1920x1080to1280x720")->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanBoxScale)->Name("BM_PixmanBoxScale/1920x1080to1280x720/rgb24")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResampleKernel, plain, 0, 0)->Name("BM_ResampleKernel/1920x1080to1280x720/plain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResampleKernel, dither, 4, 128)->Name("BM_ResampleDitherKernel/1920x1080to1280x720")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizeDither, dither, 4, 128)->Name("BM_ResizeDither/1920x1080to1280x720")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizeDither, plain, 0, 0)->Name("BM_ResizeDither/1920x1080to1280x720/plain")->Unit(benchmark::kMillisecond);
BENCHMARK(BlendAlpha)->Name("BM_BlendAlpha/1920x1080")->Unit(benchmark::kMillisecond);

}  // namespace
