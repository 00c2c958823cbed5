// Fixture of the caret, clipboard and redraw tests: a shown white top-level window of a
// class whose procedure counts WM_PAINT and the clipboard's messages, on the virtual
// clock; each test must leave no window, caret, GDI object or clipboard memory behind.
#pragma once

#include <talix/host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

namespace talix::testing {

inline std::map<HWND, std::map<UINT, int>>& Received() {
  static std::map<HWND, std::map<UINT, int>> received;
  return received;
}

inline LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT || msg == WM_DESTROYCLIPBOARD) ++Received()[hwnd][msg];
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr const char16_t* kSurfaceClass = u"TalixSurfaceTest";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::UseVirtualClock(true);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = CountingProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kSurfaceClass;
    ASSERT_NE(RegisterClassExW(&wc), 0);
    for (int i = 0; i <= COLOR_MENUBAR; ++i) GetSysColorBrush(i);
    gdi_ = host::LiveHandles(HandleKind::GdiObject);
    memory_ = host::LiveHandles(HandleKind::Memory);
    carets_ = host::LiveHandles(HandleKind::Caret);
    window_ = Window(nullptr, WS_POPUP | WS_VISIBLE, 10, 10, 100, 60);
    host::PumpMessagesUntilIdle();
    Received().clear();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    host::PumpMessagesUntilIdle();
    Received().clear();
    EXPECT_EQ(host::LiveWindowCount(), 0u) << "windows leaked";
    EXPECT_EQ(host::LiveHandles(HandleKind::Caret), carets_) << "carets leaked";
    EXPECT_EQ(host::LiveHandles(HandleKind::GdiObject), gdi_) << "GDI objects leaked";
    EXPECT_EQ(host::LiveHandles(HandleKind::Memory), memory_) << "memory leaked";
    EXPECT_TRUE(UnregisterClassW(kSurfaceClass, nullptr));
  }

  HWND Window(HWND parent, DWORD style, int x, int y, int cx, int cy) {
    return CreateWindowExW(0, kSurfaceClass, u"", style, x, y, cx, cy, parent, nullptr,
                           nullptr, nullptr);
  }
  // Client pixel x, y of `hwnd` as drawn into its top-level surface.
  static COLORREF Pixel(HWND hwnd, int x, int y) {
    HWND top = GetAncestor(hwnd, GA_ROOT);
    host::CapturedImage image;
    if (!host::CaptureWindow(top, &image)) return CLR_INVALID;
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    RECT frame;
    GetWindowRect(top, &frame);
    uint32_t argb = image.At(pt.x - frame.left, pt.y - frame.top);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
  static int Paints(HWND hwnd) { return Received()[hwnd][WM_PAINT]; }

  HWND window_ = nullptr;

 private:
  size_t gdi_ = 0, memory_ = 0, carets_ = 0;
};

}  // namespace talix::testing
