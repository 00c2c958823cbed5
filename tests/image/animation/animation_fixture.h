// A window for animations to draw into, solid-coloured frames, and a look at which frame
// the window shows.
#pragma once

#include "tests/support/deadline.h"
#include "tests/support/dib_surface.h"
#include "tests/support/live_counts.h"

#include <talix/host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace talix::testing {

// A frame of one colour (0x00RRGGBB), selected nowhere.
inline HBITMAP SolidFrame(int cx, int cy, uint32_t colour) { return CreateDib32(cx, cy, colour); }

class AnimationTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kColours[] = {0x102030, 0xC02040, 0x20C060, 0x4060E0};
  static constexpr POINT kAt{6, 4};

  void SetUp() override {
    MakeSharedSystemObjects();
    counts_ = LiveCounts::Now();
    kernelObjects_ = host::LiveHandles(HandleKind::KernelObject);
    window_ = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 50, 50, 40, 30, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    for (uint32_t colour : kColours) frames_.push_back(SolidFrame(8, 6, colour));
  }
  void TearDown() override {
    host::UseVirtualClock(false);
    if (window_) DestroyWindow(window_);
    for (HBITMAP frame : frames_) EXPECT_TRUE(DeleteObject(frame));
    counts_.ExpectUnchanged();
    EXPECT_EQ(host::LiveHandles(HandleKind::KernelObject), kernelObjects_) << "threads or events leaked";
  }

  // Sets up `animation` with the first `count` frames.
  void Prepare(CPNGAnimation& animation, int count, int interval, bool reverse) {
    ASSERT_TRUE(animation.SetAnimationMembers(count, interval, reverse));
    for (int i = 0; i < count; ++i) ASSERT_TRUE(animation.SetBitmapHandles(i, frames_[size_t(i)]));
    animation.SetAnimationCoordinates(kAt);
    ASSERT_TRUE(animation.SetDestinationWindow(&window_));
  }

  // The index of the frame the window shows at the frames' place, -1 for none.
  int ShownFrame() const {
    host::CapturedImage image;
    if (!host::CaptureWindow(window_, &image)) return -2;
    uint32_t pixel = image.At(kAt.x + 2, kAt.y + 2) & 0xFFFFFF;
    for (size_t i = 0; i < std::size(kColours); ++i)
      if (kColours[i] == pixel) return int(i);
    return -1;
  }

  // On the virtual clock: waits until the worker waits out its interval showing `frame`.
  void AwaitFrame(int frame) {
    AwaitOrAbort([&] { return host::PendingClockWaits() > 0 && ShownFrame() == frame; },
                 std::chrono::milliseconds(5000), "the animation's next frame");
  }

  HWND window_ = nullptr;
  std::vector<HBITMAP> frames_;
  LiveCounts counts_;
  size_t kernelObjects_ = 0;
};

}  // namespace talix::testing
