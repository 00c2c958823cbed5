#include "image/PNGAnimation.h"
#include "tests/image/animation/animation_fixture.h"

#include <chrono>

namespace talix::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(AnimationTest, RefusesBadArgumentsWithTheirErrorCodes) {
  CPNGAnimation animation;
  EXPECT_FALSE(animation.GetAnimationState());
  EXPECT_EQ(animation.GetLastBitmapHandle(), nullptr) << "no frames yet";
  EXPECT_FALSE(animation.StartAnimation()) << "no destination";
  EXPECT_EQ(animation.GetLastError(), 4);
  ASSERT_TRUE(animation.SetDestinationWindow(&window_));
  EXPECT_FALSE(animation.StartAnimation()) << "no frames";
  EXPECT_EQ(animation.GetLastError(), 6);

  struct Case {
    const char* what;
    bool result;
    int error;
  };
  const Case cases[] = {
      {"count 0", animation.SetAnimationMembers(0, 10, 0), 6},
      {"negative count", animation.SetAnimationMembers(-2, 10, 0), 6},
      {"three frames", animation.SetAnimationMembers(3, 10, 0), 0},
      {"null frame", animation.SetBitmapHandles(0, nullptr), 2},
      {"index -1", animation.SetBitmapHandles(-1, frames_[0]), 8},
      {"index = count", animation.SetBitmapHandles(3, frames_[0]), 8},
      {"startup = count", animation.SetStartupFrame(3), 7},
      {"negative startup", animation.SetStartupFrame(-1), 7},
      {"startup = count - 1", animation.SetStartupFrame(2), 0},
      {"null destination", animation.SetDestinationWindow(nullptr), 4},
      {"stop without thread", animation.StopAnimation(), 3},
      {"again", animation.StopAnimation(), 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, c.error == 0) << c.what;
  }
  // The results above were taken in order; check the last error of each kind again live.
  EXPECT_FALSE(animation.StartAnimation()) << "frame 0 is empty";
  EXPECT_EQ(animation.GetLastError(), 2);
  EXPECT_EQ(animation.GetLastBitmapIndex(), 2);
  EXPECT_EQ(animation.GetLastBitmapHandle(), nullptr) << "the slot is empty";
  EXPECT_FALSE(animation.DeleteAnimation());
  EXPECT_EQ(animation.GetLastError(), 3);
}

TEST_F(AnimationTest, ErrorCodesAreThoseOfTheLastCall) {
  CPNGAnimation animation;
  const std::pair<bool (*)(CPNGAnimation&, HBITMAP), int> calls[] = {
      {[](CPNGAnimation& a, HBITMAP) { return a.SetAnimationMembers(0, 1, 0); }, 6},
      {[](CPNGAnimation& a, HBITMAP) { return a.SetAnimationMembers(2, 1, 0); }, 0},
      {[](CPNGAnimation& a, HBITMAP f) { return a.SetBitmapHandles(2, f); }, 8},
      {[](CPNGAnimation& a, HBITMAP f) { return a.SetBitmapHandles(1, f); }, 0},
      {[](CPNGAnimation& a, HBITMAP) { return a.SetStartupFrame(2); }, 7},
      {[](CPNGAnimation& a, HBITMAP) { return a.SetStartupFrame(-5); }, 7},
      {[](CPNGAnimation& a, HBITMAP) { return a.SetStartupFrame(1); }, 0},
      {[](CPNGAnimation& a, HBITMAP) { return a.StopAnimation(); }, 3},
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].first(animation, frames_[0]), calls[i].second == 0);
    EXPECT_EQ(animation.GetLastError(), calls[i].second);
  }
  EXPECT_EQ(animation.GetLastBitmapHandle(), frames_[0]);
}

struct PlayCase {
  const char* what;
  bool reverse;
  int startup;
  std::vector<int> shown;  // frames in the order they appear
};

TEST_F(AnimationTest, LoopsForwardAndBackwardOneFramePerInterval) {
  const PlayCase cases[] = {
      {"forward from 0", false, 0, {1, 2, 3, 0, 1}},
      {"backward from 0 shows the last frame first", true, 0, {3, 2, 1, 0, 3}},
      {"forward from the last frame", false, 3, {0, 1, 2, 3, 0}},
  };
  host::UseVirtualClock(true);
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    CPNGAnimation animation;
    Prepare(animation, 4, 40, c.reverse);
    ASSERT_TRUE(animation.SetStartupFrame(c.startup));
    ASSERT_TRUE(animation.StartAnimation());
    EXPECT_TRUE(animation.GetAnimationState());
    EXPECT_FALSE(animation.StartAnimation()) << "a thread exists";
    EXPECT_EQ(animation.GetLastError(), 1);
    for (int frame : c.shown) {
      AwaitFrame(frame);
      EXPECT_EQ(animation.GetLastBitmapIndex(), frame);
      EXPECT_EQ(animation.GetLastBitmapHandle(), frames_[size_t(frame)]);
      host::AdvanceClock(40);
    }
    ASSERT_TRUE(animation.StopAnimation());
    EXPECT_FALSE(animation.GetAnimationState());
    EXPECT_FALSE(animation.StopAnimation()) << "stopped twice";
    EXPECT_EQ(animation.GetLastError(), 3);
  }
}

TEST_F(AnimationTest, PlayOnceEndsAfterOnePassAndIsStoppedWithoutWaiting) {
  host::UseVirtualClock(true);
  CPNGAnimation animation;
  Prepare(animation, 3, 25, false);
  ASSERT_TRUE(animation.PlayOnce());
  for (int frame : {1, 2, 0}) {
    AwaitFrame(frame);
    host::AdvanceClock(25);
  }
  // The pass is over: the worker ends by itself and draws nothing more.
  AwaitOrAbort([] { return host::PendingClockWaits() == 0; }, 5000ms, "the pass to end");
  EXPECT_TRUE(animation.GetAnimationState()) << "until stopped";
  EXPECT_FALSE(animation.StartAnimation());
  EXPECT_EQ(animation.GetLastError(), 1);
  auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(animation.StopAnimation());
  EXPECT_LT(std::chrono::steady_clock::now() - before, Scaled(1000ms))
      << "the ended thread is joined at once";
  // PlayOnce restarts a running loop.
  ASSERT_TRUE(animation.StartAnimation());
  AwaitFrame(1);
  ASSERT_TRUE(animation.PlayOnce());
  AwaitFrame(2);
  ASSERT_TRUE(animation.DeleteAnimation());
  EXPECT_EQ(animation.GetLastBitmapHandle(), nullptr) << "frames freed";
}

TEST_F(AnimationTest, StoppingWakesTheWorkerFromALongInterval) {
  CPNGAnimation animation;  // real clock, one frame a minute
  Prepare(animation, 2, 60000, false);
  ASSERT_TRUE(animation.StartAnimation());
  AwaitOrAbort([&] { return ShownFrame() == 1; }, 5000ms, "the first frame");
  auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(animation.StopAnimation());
  EXPECT_LT(std::chrono::steady_clock::now() - before, Scaled(2000ms));
}

TEST_F(AnimationTest, ADestroyedWindowGetsNothingAndTheRunGoesOn) {
  host::UseVirtualClock(true);
  {
    CPNGAnimation animation;
    Prepare(animation, 2, 10, false);
    ASSERT_TRUE(animation.StartAnimation());
    AwaitFrame(1);
    DestroyWindow(window_);
    window_ = nullptr;
    for (int i = 0; i < 5; ++i) {
      host::AdvanceClock(10);
      AwaitOrAbort([] { return host::PendingClockWaits() > 0; }, 5000ms, "the next interval");
    }
    EXPECT_TRUE(animation.GetAnimationState());
  }  // the destructor stops and joins the worker; TearDown counts what is left
}

TEST_F(AnimationTest, ASwappedFrameIsFreeToDeleteAtOnce) {
  CPNGAnimation animation;  // real clock, drawing without pause
  Prepare(animation, 2, 0, false);
  ASSERT_TRUE(animation.StartAnimation());
  HBITMAP inSlot[2] = {frames_[0], frames_[1]};
  for (int i = 0; i < 200; ++i) {
    int slot = i % 2;
    HBITMAP fresh = SolidFrame(8, 6, kColours[i % 4]);
    ASSERT_TRUE(animation.SetBitmapHandles(slot, fresh));
    HBITMAP old = inSlot[slot];
    inSlot[slot] = fresh;
    if (i >= 2) EXPECT_TRUE(DeleteObject(old)) << "the worker still holds the old frame";
  }
  ASSERT_TRUE(animation.StopAnimation());
  for (HBITMAP frame : inSlot) EXPECT_TRUE(DeleteObject(frame));
}

TEST_F(AnimationTest, StartStopAndSwapAThousandTimesLeavesNothingBehind) {
  CPNGAnimation animation;
  Prepare(animation, 3, 0, false);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(i % 2 ? animation.StartAnimation() : animation.PlayOnce()) << i;
    ASSERT_TRUE(animation.SetBitmapHandles(i % 3, frames_[size_t((i + 1) % 4)]));
    ASSERT_TRUE(animation.StopAnimation()) << i;
  }
  EXPECT_FALSE(animation.DeleteAnimation()) << "no thread left to stop";
  EXPECT_EQ(animation.GetLastError(), 3);
}

}  // namespace
}  // namespace talix::testing

namespace talix::testing {
namespace {

// A frame whose left half is `left` and right half `right`, 8 x 6.
HBITMAP TwoToneFrame(uint32_t left, uint32_t right) {
  uint32_t* bits = nullptr;
  HBITMAP frame = CreateDib32(8, 6, right, &bits);
  for (int y = 0; bits && y < 6; ++y)
    for (int x = 0; x < 4; ++x) bits[y * 8 + x] = left;
  return frame;
}

TEST_F(AnimationTest, ARightToLeftWindowGetsTheFrameUnflippedAtTheMirroredPlace) {
  HWND rtl = CreateWindowExW(WS_EX_LAYOUTRTL, u"Static", u"", WS_POPUP | WS_VISIBLE, 50, 50, 40,
                             30, nullptr, nullptr, nullptr, nullptr);
  HBITMAP frame = TwoToneFrame(kColours[1], kColours[2]);
  {
    CPNGAnimation animation;
    ASSERT_TRUE(animation.SetAnimationMembers(1, 10, FALSE));
    ASSERT_TRUE(animation.SetBitmapHandles(0, frame));
    animation.SetAnimationCoordinates(kAt);
    ASSERT_TRUE(animation.SetDestinationWindow(&rtl));
    HDC memoryDc = CreateCompatibleDC(nullptr);
    animation.DrawNextFrame(rtl, memoryDc);
    DeleteDC(memoryDc);
    EXPECT_FALSE(animation.SetAnimationMembers(0, 10, FALSE));
    EXPECT_EQ(animation.GetLastError(), 6);
  }
  host::CapturedImage image;
  ASSERT_TRUE(host::CaptureWindow(rtl, &image));
  // Logical x 6..14 of a 40-wide mirrored window is device x 26..34; left half first.
  const int right = 40 - kAt.x;
  EXPECT_EQ(image.At(right - 8, kAt.y + 2) & 0xFFFFFF, kColours[1]);
  EXPECT_EQ(image.At(right - 5, kAt.y + 2) & 0xFFFFFF, kColours[1]);
  EXPECT_EQ(image.At(right - 4, kAt.y + 2) & 0xFFFFFF, kColours[2]);
  EXPECT_EQ(image.At(right - 1, kAt.y + 2) & 0xFFFFFF, kColours[2]);
  EXPECT_NE(image.At(right, kAt.y + 2) & 0xFFFFFF, kColours[2]) << "nothing beyond the frame";
  DestroyWindow(rtl);
  DeleteObject(frame);
}

TEST_F(AnimationTest, TheFrameCountCannotChangeUnderARunningWorker) {
  CPNGAnimation animation;
  Prepare(animation, 2, 0, false);
  ASSERT_TRUE(animation.StartAnimation());
  EXPECT_FALSE(animation.SetAnimationMembers(4, 10, FALSE));
  EXPECT_EQ(animation.GetLastError(), 1);
  EXPECT_EQ(animation.SetBitmapHandles(2, frames_[2]), false) << "still two frames";
  EXPECT_EQ(animation.GetLastError(), 8);
  ASSERT_TRUE(animation.StopAnimation());
  EXPECT_TRUE(animation.SetAnimationMembers(4, 10, FALSE)) << "once the worker is gone";
}

}  // namespace
}  // namespace talix::testing
