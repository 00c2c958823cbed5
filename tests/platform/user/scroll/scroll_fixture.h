// Fixture of the scroll bar tests: a top-level window class that records every
// WM_VSCROLL / WM_HSCROLL it gets (its own frame bars' and its "ScrollBar" children's),
// on the virtual clock, with no window or GDI object left behind.
#pragma once

#include <talix/host.h>
#include <talix/host_capture.h>
#include <talix/host_input.h>
#include <talix/host_windows.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/recording_parent.h"
#include <vector>

namespace talix::testing {

struct ScrollRequest {
  UINT msg;
  int code;
  int pos;
  HWND from;  // lParam: the control, null for frame bars
  bool operator==(const ScrollRequest& o) const {
    return msg == o.msg && code == o.code && pos == o.pos && from == o.from;
  }
};

inline std::ostream& operator<<(std::ostream& os, const ScrollRequest& r) {
  return os << "{" << (r.msg == WM_VSCROLL ? "V" : "H") << " code " << r.code << " pos " << r.pos
            << "}";
}

inline std::vector<ScrollRequest>& Requests() {
  static std::vector<ScrollRequest> log;
  return log;
}

inline LRESULT CALLBACK ScrollOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
    Requests().push_back(
        ScrollRequest{msg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr const char16_t* kScrollOwnerClass = u"TalixScrollOwner";

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartWindowTest(kScrollOwnerClass, ScrollOwnerProc, GetSysColorBrush(COLOR_WINDOW)));
    WarmUp();
    gdiBefore_ = host::LiveHandles(HandleKind::GdiObject);
    Requests().clear();
  }
  void TearDown() override {
    for (HWND w : made_) DestroyWindow(w);
    host::ResetInput();
    Pump();
    Requests().clear();
    EndWindowTest(kScrollOwnerClass, gdiBefore_);
  }
  static void Pump() { host::PumpMessagesUntilIdle(); }

  // Stock objects, system colour brushes and font caches are made on first use and live
  // on: one window with both bars and a static child, drawn and destroyed, makes them
  // before the count.
  static void WarmUp() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int colour = 0; colour <= COLOR_MENUBAR; ++colour) GetSysColorBrush(colour);
    HWND w = CreateWindowExW(0, kScrollOwnerClass, u"", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                             0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 40, 20, 10, w, nullptr, nullptr,
                    nullptr);
    Pump();
    DestroyWindow(w);
    Pump();
  }

  // A visible top-level owner at 100, 100.
  HWND Owner(DWORD style, DWORD exStyle = 0, int cx = 200, int cy = 150) {
    HWND hwnd = CreateWindowExW(exStyle, kScrollOwnerClass, u"", WS_POPUP | WS_VISIBLE | style, 100,
                                100, cx, cy, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    made_.push_back(hwnd);
    Pump();
    return hwnd;
  }
  static std::vector<ScrollRequest> TakeRequests() {
    std::vector<ScrollRequest> out;
    out.swap(Requests());
    return out;
  }
  static void Press(POINT pt) {
    host::MouseMove(pt.x, pt.y);
    host::MouseDown();
    Pump();
  }
  static void Release() {
    host::MouseUp();
    Pump();
  }

 private:
  std::vector<HWND> made_;
  size_t gdiBefore_ = 0;
};

}  // namespace talix::testing
