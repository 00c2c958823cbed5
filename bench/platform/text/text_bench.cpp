// Text drawing against drawing the same string with FreeType and HarfBuzz directly
// (label_peer.h), the committed Liberation Sans of the text tests at a 16-pixel em:
//   BM_DrawTextLabel          a 20-character caption, one line, centred, with DrawTextW,
//                             drawn over and over (shaped runs and glyphs from our caches),
//   BM_FreeTypeCachedLabel    its peer: a memo of the shaped run and FreeType's cache
//                             manager for the glyphs;
//   BM_DrawTextLabelCold      the same DrawTextW with our text caches dropped before each
//                             draw (the string shaped and its glyphs rendered afresh),
//   BM_FreeTypeHarfBuzzLabel  its peer: shaped and rendered on every draw, nothing kept;
//   BM_DrawTextWordBreak      a 400-character paragraph broken into lines (no peer).
// Before timing, each of ours checks that it and its peer draw the same pixels and measure
// the same width.
#include "bench/common/same_output.h"
#include "bench/platform/text/label_peer.h"

#include <talix/host_fonts.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using talix::bench::LabelCanvas;

// The text tests' data folder. Ninja compiles with source paths relative to the build
// folder (the parent of the binary's bin/), so a relative __FILE__ is taken from there
// and the benchmark runs from any working directory.
std::string DataDir() {
  std::string source = __FILE__;
  if (!source.empty() && source[0] != '/') {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string build = n > 0 ? std::string(exe, size_t(n)) : std::string(".");
    for (int up = 0; up < 2; ++up) build = build.substr(0, build.rfind('/'));
    source = build + "/" + source;
  }
  return source.substr(0, source.rfind("/bench/")) + "/tests/platform/text/data";
}
const std::string kDataDir = DataDir();
const std::string kFontFile = kDataDir + "/fonts/LiberationSans-Regular.ttf";

[[maybe_unused]] const bool kPrivateFonts = [] {
  setenv("FONTCONFIG_FILE", (kDataDir + "/fonts.conf").c_str(), 1);
  return true;
}();

const char16_t kLabel[] = u"Connection settings.";  // 20 characters
constexpr int kWidth = 240, kHeight = 32, kEm = 16;

class LabelDc {
 public:
  LabelDc() {
    LOGFONTW lf{};
    lf.lfHeight = -kEm;
    const char16_t face[] = u"Arial";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    font_ = CreateFontIndirectW(&lf);
    oldBitmap_ = SelectObject(dc, bitmap_);
    oldFont_ = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    PatBlt(dc, 0, 0, kWidth, 400, WHITENESS);
  }
  ~LabelDc() {
    SelectObject(dc, oldFont_);
    SelectObject(dc, oldBitmap_);
    DeleteDC(dc);
    DeleteObject(bitmap_);
    DeleteObject(font_);
  }
  LabelDc(const LabelDc&) = delete;
  LabelDc& operator=(const LabelDc&) = delete;

  void DrawLabel() {
    RECT rc{0, 0, kWidth, kHeight};
    DrawTextW(dc, kLabel, 20, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  // The label's rows as 0x00RRGGBB.
  std::vector<uint32_t> LabelPixels() const {
    std::vector<uint32_t> pixels(size_t(kWidth) * 400);
    GetBitmapBits(bitmap_, LONG(pixels.size() * 4), pixels.data());
    pixels.resize(size_t(kWidth) * kHeight);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
  int LabelWidth() const {
    SIZE size{};
    GetTextExtentPoint32W(dc, kLabel, 20, &size);
    return size.cx;
  }
  // Where DT_VCENTER puts the baseline in the label's rectangle.
  int Baseline() const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return (kHeight - tm.tmHeight) / 2 + tm.tmAscent;
  }

  const HDC dc = CreateCompatibleDC(nullptr);

 private:
  HBITMAP bitmap_ = CreateBitmap(kWidth, 400, 1, 32, nullptr);
  HFONT font_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr, oldFont_ = nullptr;
};

// Draws the label with ours and with `peer` on white and fails `state` unless both give
// the same pixels and the same width.
template <class Peer>
bool SidesAgree(benchmark::State& state, Peer& peer) {
  if (!peer.ok()) {
    state.SkipWithError(("cannot open " + kFontFile).c_str());
    return false;
  }
  LabelDc ours;
  ours.DrawLabel();
  LabelCanvas canvas(kWidth, kHeight);
  const int peerWidth = peer.Draw(kLabel, ours.Baseline(), canvas);
  return talix::bench::RequireSame(state, "label pixels", ours.LabelPixels(), canvas.pixels) &&
         talix::bench::RequireSame(state, "label widths", std::vector<int>{ours.LabelWidth()},
                                   std::vector<int>{peerWidth});
}

void BM_DrawTextLabel(benchmark::State& state) {
  talix::bench::CachedLabelPeer peer(kFontFile, kEm);
  if (!SidesAgree(state, peer)) return;
  LabelDc label;
  for (auto _ : state) {
    label.DrawLabel();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextLabel);

void BM_DrawTextLabelCold(benchmark::State& state) {
  talix::bench::UncachedLabelPeer peer(kFontFile, kEm);
  if (!SidesAgree(state, peer)) return;
  LabelDc label;
  for (auto _ : state) {
    talix::host::DropTextCaches();
    label.DrawLabel();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextLabelCold);

template <class Peer>
void DrawWithPeer(benchmark::State& state) {
  Peer peer(kFontFile, kEm);
  if (!peer.ok()) {
    state.SkipWithError(("cannot open " + kFontFile).c_str());
    return;
  }
  const int baseline = LabelDc().Baseline();
  LabelCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    benchmark::DoNotOptimize(peer.Draw(kLabel, baseline, canvas));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_TEMPLATE(DrawWithPeer, talix::bench::CachedLabelPeer)->Name("BM_FreeTypeCachedLabel");
BENCHMARK_TEMPLATE(DrawWithPeer, talix::bench::UncachedLabelPeer)->Name("BM_FreeTypeHarfBuzzLabel");

void BM_DrawTextWordBreak(benchmark::State& state) {
  std::u16string paragraph;
  while (paragraph.size() < 400) paragraph += u"Lorem ipsum dolor sit amet, consectetur adipiscing. ";
  paragraph.resize(400);
  LabelDc label;
  for (auto _ : state) {
    RECT rc{0, 0, kWidth, 400};
    DrawTextW(label.dc, paragraph.c_str(), 400, &rc, DT_WORDBREAK | DT_LEFT);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextWordBreak);

}  // namespace
