// Loading pictures into the image store against the codec libraries' own decodes of the
// same files: BM_LoadPNG vs BM_LibpngDecode, BM_LoadJPEG vs BM_LibjpegDecode (goal for
// both: within 1.1x), and BM_LoadAnimatedGIF vs BM_GiflibSlurpComposite (giflib's whole
// decode plus drawing every frame over the previous one). The files are written once
// per run into the temporary folder from a generated photo-like picture. Before timing,
// each load is checked against its peer's decode: the same B, G, R bytes for every frame.
#include "bench/common/same_output.h"
#include "tests/support/temp_folder.h"
#include "bench/image/decode_peers.h"
#include "image/NBitmapUtil.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kGifWidth = 320, kGifHeight = 240, kGifFrames = 20;

std::string TempPath(const std::string& name) {
  return talix::testing::TempFolder() + "/talix_store_bench_" + std::to_string(getpid()) + "_" + name;
}

std::u16string Windows(const std::string& host) {
  std::u16string path = u"Z:";
  for (char c : host) path += c == '/' ? u'\\' : char16_t(c);
  return path;
}

// Packed B, G, R rows of smooth gradients with a little noise; `phase` moves the pattern.
std::vector<char> Photo(int width, int height, int phase) {
  std::vector<char> data(size_t(width) * 3 * size_t(height));
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = int(seed >> 29) - 4;
      char* p = data.data() + (size_t(y) * width + x) * 3;
      p[0] = char(std::lround(127 + 120 * std::sin((x + phase) * 0.01 + y * 0.004)) + noise);
      p[1] = char(255 * y / height);
      p[2] = char((255 * (x + 4 * phase) / width) & 0xFF);
    }
  return data;
}

// The benchmark files, written on first use and removed at exit.
struct Files {
  std::string png = TempPath("photo.png"), jpeg = TempPath("photo.jpg"), gif = TempPath("anim.gif");
  Files() {
    CNBitmapUtil store;
    std::vector<char> photo = Photo(kWidth, kHeight, 0);
    store.CreateBitmapFromData(kWidth, kHeight, photo.data(), CNBitmapUtil::BT_IMAGE, 0);
    store.SaveBitmap(Windows(png).c_str(), CNBitmapUtil::BF_PNG, CNBitmapUtil::BT_IMAGE, 0);
    store.SetJPEGCompressionFactor(85);
    store.SaveBitmap(Windows(jpeg).c_str(), CNBitmapUtil::BF_JPEG, CNBitmapUtil::BT_IMAGE, 0);
    for (int i = 0; i < kGifFrames; ++i) {
      std::vector<char> frame = Photo(kGifWidth, kGifHeight, 6 * i);
      store.CreateBitmapFromData(kGifWidth, kGifHeight, frame.data(), CNBitmapUtil::BT_BACKGROUND, i);
      store.SetFrameDelay(CNBitmapUtil::BT_BACKGROUND, i, 100);
    }
    store.SaveBitmap(Windows(gif).c_str(), CNBitmapUtil::BF_GIF, CNBitmapUtil::BT_BACKGROUND, 0);
  }
  ~Files() {
    std::remove(png.c_str());
    std::remove(jpeg.c_str());
    std::remove(gif.c_str());
  }
};

const Files& BenchFiles() {
  static Files files;
  return files;
}

// Every frame the store holds after loading `host`, packed B, G, R rows one after another.
std::vector<uint8_t> StoreFrames(const std::string& host) {
  CNBitmapUtil store;
  if (!store.NLoadBitmap(Windows(host).c_str())) return {};
  const size_t frameBytes = size_t(store.GetBitmapWidth(CNBitmapUtil::BT_IMAGE)) *
                            size_t(store.GetBitmapHeight(CNBitmapUtil::BT_IMAGE)) * 3;
  std::vector<uint8_t> frames(frameBytes * size_t(store.GetNumberOfBitmaps(CNBitmapUtil::BT_IMAGE)));
  for (size_t i = 0; i * frameBytes < frames.size(); ++i)
    store.GetBitmapDataNA(CNBitmapUtil::BT_IMAGE, int(i), reinterpret_cast<char*>(frames.data() + i * frameBytes));
  return frames;
}

void LoadIntoStore(benchmark::State& state, const std::string& host, std::vector<uint8_t> (*peer)(const std::string&)) {
  if (!talix::bench::RequireSame(state, "decoded frames", StoreFrames(host), peer(host))) return;
  const std::u16string path = Windows(host);
  for (auto _ : state) {
    CNBitmapUtil store;
    HBITMAP frame = store.NLoadBitmap(path.c_str());
    if (!frame) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(frame);
  }
}

void Decode(benchmark::State& state, const std::string& host, std::vector<uint8_t> (*decode)(const std::string&)) {
  for (auto _ : state) {
    std::vector<uint8_t> pixels = decode(host);
    if (pixels.empty()) {
      state.SkipWithError("the peer could not decode the file");
      break;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

void BM_LoadPNG(benchmark::State& state) { LoadIntoStore(state, BenchFiles().png, talix::bench::LibpngDecode); }
void BM_LoadJPEG(benchmark::State& state) { LoadIntoStore(state, BenchFiles().jpeg, talix::bench::LibjpegDecode); }
void BM_LoadAnimatedGIF(benchmark::State& state) {
  LoadIntoStore(state, BenchFiles().gif, talix::bench::GiflibSlurpComposite);
}
void BM_LibpngDecode(benchmark::State& state) { Decode(state, BenchFiles().png, talix::bench::LibpngDecode); }
void BM_LibjpegDecode(benchmark::State& state) { Decode(state, BenchFiles().jpeg, talix::bench::LibjpegDecode); }
void BM_GiflibSlurpComposite(benchmark::State& state) {
  Decode(state, BenchFiles().gif, talix::bench::GiflibSlurpComposite);
}

}  // namespace

BENCHMARK(BM_LoadPNG)->Name("BM_LoadPNG/photo_1024x768")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngDecode)->Name("BM_LibpngDecode/photo_1024x768")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJPEG)->Name("BM_LoadJPEG/photo_1024x768")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegDecode)->Name("BM_LibjpegDecode/photo_1024x768")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAnimatedGIF)->Name("BM_LoadAnimatedGIF/anim_320x240x20")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibSlurpComposite)->Name("BM_GiflibSlurpComposite/anim_320x240x20")->Unit(benchmark::kMillisecond);
