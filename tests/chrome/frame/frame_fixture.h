// Helpers of the window frame tests: the theme and language modules loaded as an
// application loads them, an application frame with a child view (or a dialog-like
// window that is its own view) taken over by a CQuorWindowBackgroundCtrl, a record of
// what reached the frame's own procedure, and a check that each test leaves no window,
// GDI object, hook, menu, GDI+ object or cached picture behind.
#pragma once

#include "tests/support/live_counts.h"
#include "chrome/QuorWindowBackground.h"

#include <talix/host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace frametest {

using Ctrl = CQuorWindowBackgroundCtrl;

// Colours of the test skin: every band its own, so that a pixel names its band.
constexpr DWORD kCaptionActive = 0xFF102030;
constexpr DWORD kCaptionInactive = 0xFF405060;
constexpr DWORD kBody = 0xFF203040;
constexpr DWORD kMenuLine1 = 0xFF0E0E0E;
constexpr DWORD kMenuLine2 = 0xFF1A1A1A;
constexpr DWORD kFooterLine = 0xFF808000;
constexpr DWORD kFooterTop = 0xFF000000;
constexpr DWORD kFooterBottom = 0xFF310000;  // 49 steps of red: row i of the footer is red i
constexpr DWORD kFrame = 0xFF868686;
constexpr COLORREF kText = RGB(255, 255, 255);

struct Message {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// One framed window: the frame, its view (the frame itself in dialog mode) and the
// control drawing them.
struct Framed {
  HWND frame = nullptr;
  HWND view = nullptr;
  std::unique_ptr<Ctrl> ctrl;
};

class FrameTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown application frame of `width` x `height` at (x, y) with a child view filling
  // its client area, taken over with `flags`. The frame's procedure keeps the view
  // filling its client area.
  // `viewProc`, when given, is the view's own procedure under the control.
  Framed MakeFramed(DWORD flags, const char16_t* title = u"Frame", int x = 100, int y = 100,
                    int width = 400, int height = 300, CAPTIONAPPICONDATA* icon = nullptr,
                    WNDPROC viewProc = nullptr, HMENU menu = nullptr);
  // A shown dialog-like top-level window with an IDCANCEL button, its own view.
  Framed MakeDialog(DWORD flags, const char16_t* title = u"Dialog");
  // Deletes the control and destroys the frame.
  static void Destroy(Framed& framed);

  // The test skin (colours above), with or without the menu-bar band.
  static CQuorWindowBackgroundSkinDef TestSkinDef(bool menuBar = false);

  // Delivers everything injected and paints.
  static void Settle() { talix::host::PumpMessagesUntilIdle(); }
  // Messages of kind `msg` that reached the frame's own procedure since the last call.
  std::vector<Message> Take(UINT msg);
  // The button's rectangle in the view's client coordinates.
  static RECT InView(const CQuorCaptionButtonCtrl* button, HWND view);
  // Screen point of client point (x, y) of `hwnd`.
  static POINT OnScreen(HWND hwnd, int x, int y);

  static HINSTANCE Theme() { return theme_; }

  CQuorWindowBackgroundSkin skin_;

 private:
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  static HINSTANCE theme_;
  static std::vector<Message>* received_;
  std::vector<Message> messages_;
  talix::testing::LiveCounts counts_;
  size_t hooks_ = 0, gdiplus_ = 0, menus_ = 0;
};

}  // namespace frametest
