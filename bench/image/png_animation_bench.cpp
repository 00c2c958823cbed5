// One frame of a PNG animation, as its worker draws it, against the plain copy it makes:
//   BM_PngAnimationFrame/320x240  CPNGAnimation's frame step: advance, the target's DC
//                                 taken and released, the frame selected, copied with
//                                 NOMIRRORBITMAP and deselected
//   BM_BitBltPeer/320x240         one 320 x 240 BitBlt from a memory DC into the window's
//                                 DC held open: the copy alone
// Before timing, both sides draw the same frame into twin windows and the pixels are
// compared. The frame step allocates nothing of its own; the window DC it takes and
// releases each frame is built by the platform's GetDC (a DC object with its regions).
#include "bench/common/same_output.h"
#include "image/PNGAnimation.h"
#include "tests/support/dib_surface.h"

#include <talix/host_capture.h>
#include <windows.h>

#include <benchmark/benchmark.h>


namespace {

constexpr int kW = 320, kH = 240;

// A frame with a pattern that shows misplacement or mirroring.
HBITMAP PatternFrame() {
  uint32_t* pixels = nullptr;
  HBITMAP frame = talix::testing::CreateDib32(kW, kH, 0, &pixels);
  for (int y = 0; pixels && y < kH; ++y)
    for (int x = 0; x < kW; ++x) pixels[y * kW + x] = uint32_t(x & 0xFF) << 16 | uint32_t(y) << 8 | 0x40;
  return frame;
}

HWND Target() {
  HWND window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, kW + 20, kH + 20,
                                nullptr, nullptr, nullptr, nullptr);
  UpdateWindow(window);
  return window;
}

std::vector<uint32_t> Pixels(HWND window) {
  talix::host::CapturedImage image;
  talix::host::CaptureWindow(window, &image);
  return image.pixels;
}

struct PeerCopy {
  HBITMAP frame = PatternFrame();
  HDC memoryDc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memoryDc, frame);
  ~PeerCopy() {
    SelectObject(memoryDc, previous);
    DeleteDC(memoryDc);
    DeleteObject(frame);
  }
  void Draw(HDC windowDc) { BitBlt(windowDc, 10, 10, kW, kH, memoryDc, 0, 0, SRCCOPY); }
};

// The animation of one frame into `window` at (10, 10).
struct OneFrameAnimation {
  HBITMAP frame = PatternFrame();
  CPNGAnimation animation;
  HDC memoryDc = CreateCompatibleDC(nullptr);
  explicit OneFrameAnimation(HWND* window) {
    animation.SetAnimationMembers(1, 0, FALSE);
    animation.SetBitmapHandles(0, frame);
    animation.SetAnimationCoordinates(POINT{10, 10});
    animation.SetDestinationWindow(window);
  }
  ~OneFrameAnimation() {
    animation.DeleteAnimation();
    DeleteDC(memoryDc);
    DeleteObject(frame);
  }
};

bool SidesAgree(benchmark::State& state) {
  HWND ours = Target(), peer = Target();
  {
    OneFrameAnimation animation(&ours);
    animation.animation.DrawNextFrame(ours, animation.memoryDc);
    PeerCopy copy;
    HDC dc = GetDC(peer);
    copy.Draw(dc);
    ReleaseDC(peer, dc);
  }
  bool same = talix::bench::RequireSame(state, "the window after one frame", Pixels(ours), Pixels(peer));
  HWND untouched = Target();
  if (same && Pixels(ours) == Pixels(untouched)) {
    state.SkipWithError("the frame did not reach the window");
    same = false;
  }
  for (HWND window : {ours, peer, untouched}) DestroyWindow(window);
  return same;
}

void BM_PngAnimationFrame(benchmark::State& state) {
  if (!SidesAgree(state)) return;
  HWND window = Target();
  {
    OneFrameAnimation animation(&window);
    animation.animation.DrawNextFrame(window, animation.memoryDc);  // warm
    for (auto _ : state) animation.animation.DrawNextFrame(window, animation.memoryDc);
  }
  DestroyWindow(window);
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_PngAnimationFrame)->Name("BM_PngAnimationFrame/320x240");

void BM_BitBltPeer(benchmark::State& state) {
  if (!SidesAgree(state)) return;
  HWND window = Target();
  {
    PeerCopy copy;
    HDC dc = GetDC(window);
    for (auto _ : state) copy.Draw(dc);
    ReleaseDC(window, dc);
  }
  DestroyWindow(window);
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_BitBltPeer)->Name("BM_BitBltPeer/320x240");

}  // namespace
