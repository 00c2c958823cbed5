// AnimateWindow: AW_BLEND steps the window's opacity on the platform clock; the screen
// shows each step. Other effects only show or hide after the time.
#include "tests/support/deadline.h"

#include <talix/host.h>
#include <win/animate.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr COLORREF kWindowColour = RGB(200, 40, 100);
constexpr const WCHAR* kClass = u"TalixAnimatedWindow";

uint8_t Div255(unsigned x) { return uint8_t((x + 128 + ((x + 128) >> 8)) >> 8); }

// The screen pixel (0x00RRGGBB) of the window's colour over the desktop at opacity a.
uint32_t Blended(uint8_t a) {
  COLORREF desk = GetSysColor(COLOR_DESKTOP);
  auto mix = [a](unsigned s, unsigned d) { return uint32_t(Div255(s * a + d * (255 - a))); };
  return mix(GetRValue(kWindowColour), GetRValue(desk)) << 16 |
         mix(GetGValue(kWindowColour), GetGValue(desk)) << 8 |
         mix(GetBValue(kWindowColour), GetBValue(desk));
}

uint32_t ScreenAt(int x, int y) {
  talix::host::CapturedImage image;
  if (!talix::host::CaptureScreenRect(RECT{x, y, x + 1, y + 1}, &image)) return 0xFFFFFFFF;
  return image.At(0, 0) & 0xFFFFFF;
}

class AnimateWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = CreateSolidBrush(kWindowColour);
    wc.lpszClassName = kClass;
    ASSERT_NE(RegisterClassExW(&wc), 0);
    brush_ = wc.hbrBackground;
  }
  void TearDown() override {
    talix::host::UseVirtualClock(false);
    EXPECT_TRUE(UnregisterClassW(kClass, nullptr));
    DeleteObject(brush_);
    EXPECT_EQ(talix::host::LiveWindowCount(), 0u);
  }
  static HWND MakePopup(DWORD style = WS_POPUP) {
    return CreateWindowExW(0, kClass, u"", style, 100, 100, 50, 40, nullptr, nullptr, nullptr,
                           nullptr);
  }
  HBRUSH brush_ = nullptr;
};

// Waits until the window thread sleeps in its next step and the screen shows `pixel`.
void AwaitStep(uint32_t pixel, const char* what) {
  talix::testing::AwaitOrAbort(
      [&] { return talix::host::PendingClockWaits() > 0 && ScreenAt(120, 120) == pixel; },
      5000ms, what);
}

TEST_F(AnimateWindowTest, BlendFadesInAndOutStepByStepOnTheClock) {
  talix::host::UseVirtualClock(true);
  std::atomic<int> phase{0};
  std::atomic<HWND> window{nullptr};
  std::thread owner([&] {
    HWND hwnd = MakePopup();
    window = hwnd;
    EXPECT_TRUE(AnimateWindow(hwnd, 100, AW_BLEND | AW_ACTIVATE));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    phase = 1;
    while (phase != 2) std::this_thread::yield();
    EXPECT_TRUE(AnimateWindow(hwnd, 100, AW_BLEND | AW_HIDE));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    DestroyWindow(hwnd);
    phase = 3;
  });
  // Shown at opacity 0, then a tenth more every 10 ms.
  AwaitStep(Blended(0), "the fade-in to start");
  talix::host::AdvanceClock(30);
  AwaitStep(Blended(76), "three steps of the fade-in");  // 255 * 3 / 10
  talix::host::AdvanceClock(50);
  AwaitStep(Blended(204), "eight steps of the fade-in");
  talix::host::AdvanceClock(20);
  talix::testing::AwaitOrAbort([&] { return phase == 1; }, 5000ms, "the fade-in to end");
  EXPECT_EQ(ScreenAt(120, 120), Blended(255));
  phase = 2;
  AwaitStep(Blended(255), "the fade-out to start");
  talix::host::AdvanceClock(50);
  AwaitStep(Blended(128), "half the fade-out");  // 255 - 255 * 5 / 10
  talix::host::AdvanceClock(50);
  talix::testing::AwaitOrAbort([&] { return phase == 3; }, 5000ms, "the fade-out to end");
  owner.join();
  EXPECT_EQ(ScreenAt(120, 120), Blended(0)) << "hidden again";
}

TEST_F(AnimateWindowTest, RefusesWhatTheSystemRefuses) {
  HWND popup = MakePopup();
  HWND child = CreateWindowExW(0, kClass, u"", WS_CHILD, 0, 0, 10, 10, popup, nullptr, nullptr,
                               nullptr);
  struct Case {
    HWND hwnd;
    DWORD flags;
    const char* why;
  };
  const Case cases[] = {
      {popup, AW_BLEND | AW_HIDE, "hiding a hidden window"},
      {child, AW_BLEND, "a blend of a child window"},
      {popup, AW_SLIDE, "a slide without a direction"},
      {popup, 0, "a roll without a direction"},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(AnimateWindow(c.hwnd, 0, c.flags)) << c.why;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << c.why;
  }
  EXPECT_TRUE(AnimateWindow(popup, 0, AW_SLIDE | AW_VER_POSITIVE));
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_FALSE(AnimateWindow(popup, 0, AW_BLEND)) << "showing a shown window";
  std::thread other([&] {
    SetLastError(5);
    EXPECT_FALSE(AnimateWindow(popup, 0, AW_BLEND | AW_HIDE)) << "not the owner thread";
    EXPECT_EQ(GetLastError(), 0u);
  });
  other.join();
  EXPECT_TRUE(AnimateWindow(popup, 0, AW_CENTER | AW_HIDE));
  EXPECT_FALSE(IsWindowVisible(popup));
  DestroyWindow(popup);
}

}  // namespace
