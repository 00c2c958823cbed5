// The frame's scroll bars: where they sit, what the mouse on them sends, auto-repeat on
// the virtual clock and thumb dragging.
#include "scroll_fixture.h"

#include "platform/user/controls/scrollbar_track.h"

namespace talix::testing {
namespace {

constexpr int kW = 200, kH = 150;  // the owner's size; the bar is 17 wide at 96 DPI

// Screen point at `offset` along the owner's vertical bar, in its middle across.
POINT OnVerticalBar(HWND owner, int offset) {
  RECT w, c;
  GetWindowRect(owner, &w);
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  GetClientRect(owner, &c);
  int sb = GetSystemMetrics(SM_CXVSCROLL);
  bool left = origin.x > w.left || (GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
  int x = left ? w.left + sb / 2 : w.right - sb / 2 - 1;
  return POINT{x, w.top + offset};
}

void SetRange(HWND owner, int bar, int max, UINT page, int pos) {
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, max, page, pos, 0};
  SetScrollInfo(owner, bar, &info, TRUE);
}

struct SideCase {
  const char* name;
  DWORD exStyle;
  bool left;
};

TEST_F(ScrollTest, VerticalBarSitsRightOrLeftAndAnswersTheHitTest) {
  const SideCase cases[] = {{"plain", 0, false},
                            {"left scroll bar", WS_EX_LEFTSCROLLBAR, true},
                            {"mirrored", WS_EX_LAYOUTRTL, true}};
  int sb = GetSystemMetrics(SM_CXVSCROLL);
  for (const SideCase& c : cases) {
    HWND owner = Owner(WS_VSCROLL | WS_HSCROLL, c.exStyle, kW, kH);
    RECT w;
    GetWindowRect(owner, &w);
    int barX = c.left ? w.left + 2 : w.right - 3;
    int clientX = c.left ? w.right - 3 : w.left + 2;
    auto hit = [&](int x, int y) {
      return SendMessageW(owner, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    };
    EXPECT_EQ(hit(barX, w.top + 40), HTVSCROLL) << c.name;
    EXPECT_EQ(hit(clientX, w.top + 40), HTCLIENT) << c.name;
    EXPECT_EQ(hit(w.left + kW / 2, w.bottom - 3), HTHSCROLL) << c.name;
    RECT client;
    GetClientRect(owner, &client);
    EXPECT_EQ(client.right, kW - sb) << c.name;
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    // The client area's leftmost pixel on screen (its origin is the right edge when mirrored).
    int clientLeft = (c.exStyle & WS_EX_LAYOUTRTL) ? origin.x - (kW - sb) + 1 : origin.x;
    EXPECT_EQ(clientLeft, c.left ? w.left + sb : w.left) << c.name;
    DestroyWindow(owner);
  }
}

TEST_F(ScrollTest, ClicksOnEachPartSendTheirRequestThenEndScroll) {
  HWND owner = Owner(WS_VSCROLL, 0, kW, kH);
  SetRange(owner, SB_VERT, 99, 10, 45);
  // Track 17..133, thumb 11 long at 17 + 45 * 105 / 90 = 69.
  struct Part {
    int offset;
    int code;
  } parts[] = {{5, SB_LINEUP}, {kH - 5, SB_LINEDOWN}, {30, SB_PAGEUP}, {110, SB_PAGEDOWN}};
  for (const Part& p : parts) {
    Press(OnVerticalBar(owner, p.offset));
    Release();
    std::vector<ScrollRequest> expected = {{WM_VSCROLL, p.code, 0, nullptr},
                                           {WM_VSCROLL, SB_ENDSCROLL, 0, nullptr}};
    EXPECT_EQ(TakeRequests(), expected) << "offset " << p.offset;
  }
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollTest, HeldArrowRepeatsAfterTheDelayWhileTheMouseStaysOnIt) {
  HWND owner = Owner(WS_VSCROLL, 0, kW, kH);
  SetRange(owner, SB_VERT, 99, 10, 0);
  Press(OnVerticalBar(owner, kH - 5));
  EXPECT_EQ(TakeRequests().size(), 1u);
  host::AdvanceClock(user::controls::kScrollRepeatDelay - 1);
  Pump();
  EXPECT_TRUE(TakeRequests().empty()) << "before the delay";
  host::AdvanceClock(1);
  Pump();
  host::AdvanceClock(100);
  Pump();
  std::vector<ScrollRequest> two = {{WM_VSCROLL, SB_LINEDOWN, 0, nullptr},
                                    {WM_VSCROLL, SB_LINEDOWN, 0, nullptr}};
  EXPECT_EQ(TakeRequests(), two);
  // Off the arrow nothing repeats; back on it, it goes on.
  POINT away = OnVerticalBar(owner, 60);
  host::MouseMove(away.x - 50, away.y);
  host::AdvanceClock(300);
  Pump();
  EXPECT_TRUE(TakeRequests().empty());
  POINT back = OnVerticalBar(owner, kH - 5);
  host::MouseMove(back.x, back.y);
  host::AdvanceClock(100);
  Pump();
  EXPECT_EQ(TakeRequests().size(), 1u);
  Release();
  std::vector<ScrollRequest> end = {{WM_VSCROLL, SB_ENDSCROLL, 0, nullptr}};
  EXPECT_EQ(TakeRequests(), end);
  host::AdvanceClock(1000);
  Pump();
  EXPECT_TRUE(TakeRequests().empty()) << "no repeat after the release";
}

TEST_F(ScrollTest, DraggingTheThumbTracksThenSetsThePosition) {
  HWND owner = Owner(WS_VSCROLL, 0, kW, kH);
  SetRange(owner, SB_VERT, 99, 10, 0);
  // Thumb 11 long from 17; 105 pixels of travel for 90 positions.
  Press(OnVerticalBar(owner, 22));
  POINT at = OnVerticalBar(owner, 22 + 35);
  host::MouseMove(at.x, at.y);
  Pump();
  SCROLLINFO info{sizeof(info), SIF_TRACKPOS | SIF_POS};
  GetScrollInfo(owner, SB_VERT, &info);
  EXPECT_EQ(info.nTrackPos, 30);  // 35 * 90 / 105 = 30
  EXPECT_EQ(info.nPos, 0) << "the owner sets the position itself";
  at = OnVerticalBar(owner, 22 + 500);  // far past the end: the last position
  host::MouseMove(at.x, at.y);
  Release();
  std::vector<ScrollRequest> expected = {{WM_VSCROLL, SB_THUMBTRACK, 30, nullptr},
                                         {WM_VSCROLL, SB_THUMBTRACK, 90, nullptr},
                                         {WM_VSCROLL, SB_THUMBPOSITION, 90, nullptr},
                                         {WM_VSCROLL, SB_ENDSCROLL, 0, nullptr}};
  EXPECT_EQ(TakeRequests(), expected);
}

TEST_F(ScrollTest, MirroredHorizontalBarStartsAtTheRight) {
  HWND owner = Owner(WS_HSCROLL, WS_EX_LAYOUTRTL, kW, kH);
  SetRange(owner, SB_HORZ, 99, 10, 45);
  RECT w;
  GetWindowRect(owner, &w);
  int y = w.bottom - 5;
  Press(POINT{w.right - 5, y});  // the first (left) arrow, mirrored
  Release();
  Press(POINT{w.left + 5, y});
  Release();
  std::vector<ScrollRequest> expected = {{WM_HSCROLL, SB_LINELEFT, 0, nullptr},
                                         {WM_HSCROLL, SB_ENDSCROLL, 0, nullptr},
                                         {WM_HSCROLL, SB_LINERIGHT, 0, nullptr},
                                         {WM_HSCROLL, SB_ENDSCROLL, 0, nullptr}};
  EXPECT_EQ(TakeRequests(), expected);
}

TEST_F(ScrollTest, DisabledBarOrArrowIgnoresPresses) {
  HWND owner = Owner(WS_VSCROLL, 0, kW, kH);
  SetRange(owner, SB_VERT, 99, 10, 0);
  EnableScrollBar(owner, SB_VERT, ESB_DISABLE_UP);
  Press(OnVerticalBar(owner, 5));
  Release();
  EXPECT_TRUE(TakeRequests().empty());
  Press(OnVerticalBar(owner, kH - 5));
  Release();
  EXPECT_EQ(TakeRequests().size(), 2u) << "the other arrow still works";
  EnableWindow(owner, FALSE);
  Press(OnVerticalBar(owner, kH - 5));
  Release();
  EXPECT_TRUE(TakeRequests().empty());
}

}  // namespace
}  // namespace talix::testing
