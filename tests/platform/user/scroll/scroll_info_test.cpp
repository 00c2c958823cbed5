// The values of a scroll bar: what SetScrollInfo keeps, what the other functions read and
// change, and when a frame bar shows and hides itself.
#include "scroll_fixture.h"

namespace talix::testing {
namespace {

struct InfoCase {
  const char* name;
  SCROLLINFO set;
  int min, max;
  UINT page;
  int pos;
};

TEST_F(ScrollTest, SetScrollInfoKeepsPageAndPositionInsideTheRange) {
  const InfoCase cases[] = {
      {"plain", {sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 40, 0}, 0, 99, 10, 40},
      {"position past the last page", {sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 95, 0}, 0, 99, 10, 90},
      {"position below the minimum", {sizeof(SCROLLINFO), SIF_ALL, 5, 20, 0, -3, 0}, 5, 20, 0, 5},
      {"page larger than the range", {sizeof(SCROLLINFO), SIF_ALL, 0, 9, 50, 4, 0}, 0, 9, 10, 0},
      {"maximum below minimum", {sizeof(SCROLLINFO), SIF_ALL, 10, 3, 0, 7, 0}, 10, 10, 0, 10},
      {"negative range", {sizeof(SCROLLINFO), SIF_ALL, -50, -10, 5, -20, 0}, -50, -10, 5, -20},
  };
  HWND owner = Owner(0);
  for (const InfoCase& c : cases) {
    HWND ctl = CreateWindowExW(0, u"ScrollBar", u"", WS_CHILD | SBS_VERT, 0, 0, 17, 100, owner,
                               nullptr, nullptr, nullptr);
    EXPECT_EQ(SetScrollInfo(ctl, SB_CTL, &c.set, FALSE), c.pos) << c.name;
    SCROLLINFO got{sizeof(got), SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(ctl, SB_CTL, &got)) << c.name;
    EXPECT_EQ(got.nMin, c.min) << c.name;
    EXPECT_EQ(got.nMax, c.max) << c.name;
    EXPECT_EQ(got.nPage, c.page) << c.name;
    EXPECT_EQ(got.nPos, c.pos) << c.name;
    EXPECT_EQ(got.nTrackPos, c.pos) << c.name;
    DestroyWindow(ctl);
  }
}

TEST_F(ScrollTest, PositionAndRangeFunctionsReadAndChangeTheSameValues) {
  HWND owner = Owner(WS_VSCROLL);
  EXPECT_TRUE(SetScrollRange(owner, SB_VERT, 0, 50, TRUE));
  EXPECT_EQ(SetScrollPos(owner, SB_VERT, 20, TRUE), 0);  // the previous position
  EXPECT_EQ(SetScrollPos(owner, SB_VERT, 80, TRUE), 20);
  EXPECT_EQ(GetScrollPos(owner, SB_VERT), 50);  // clamped to the range
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(owner, SB_VERT, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  // The horizontal bar is separate and starts at the documented default range.
  EXPECT_TRUE(GetScrollRange(owner, SB_HORZ, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(GetScrollPos(owner, SB_HORZ), 0);
}

TEST_F(ScrollTest, ControlAnswersTheScrollBarMessagesLikeTheFunctions) {
  HWND owner = Owner(0);
  HWND ctl = CreateWindowExW(0, u"ScrollBar", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 17, owner,
                             nullptr, nullptr, nullptr);
  SendMessageW(ctl, SBM_SETRANGE, 10, 30);
  EXPECT_EQ(SendMessageW(ctl, SBM_SETPOS, 25, FALSE), 10);
  EXPECT_EQ(SendMessageW(ctl, SBM_GETPOS, 0, 0), 25);
  EXPECT_EQ(GetScrollPos(ctl, SB_CTL), 25);
  int lo = 0, hi = 0;
  SendMessageW(ctl, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 30);
  SCROLLINFO info{sizeof(info), SIF_PAGE, 0, 0, 5, 0, 0};
  SendMessageW(ctl, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
  SCROLLINFO got{sizeof(got), SIF_ALL};
  SendMessageW(ctl, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.nPage, 5u);
  EXPECT_EQ(got.nPos, 25);  // the last page starts at 30 - (5 - 1) = 26: 25 still fits
  EXPECT_TRUE(EnableScrollBar(ctl, SB_CTL, ESB_DISABLE_BOTH));
  EXPECT_FALSE(EnableScrollBar(ctl, SB_CTL, ESB_DISABLE_BOTH)) << "already disabled";
}

TEST_F(ScrollTest, FrameBarShowsWhenItCanScrollAndHidesWhenItCannot) {
  HWND owner = Owner(0);
  auto style = [&] { return DWORD(GetWindowLongW(owner, GWL_STYLE)) & (WS_VSCROLL | WS_HSCROLL); };
  RECT client;
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 99, 50, 0, 0};
  SetScrollInfo(owner, SB_VERT, &info, TRUE);
  EXPECT_EQ(style(), DWORD(WS_VSCROLL));
  GetClientRect(owner, &client);
  EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
  info.nPage = 100;  // the whole range fits: nothing to scroll
  SetScrollInfo(owner, SB_VERT, &info, TRUE);
  EXPECT_EQ(style(), 0u);
  GetClientRect(owner, &client);
  EXPECT_EQ(client.right, 200);
  info.fMask |= SIF_DISABLENOSCROLL;  // kept, shown disabled
  SetScrollInfo(owner, SB_VERT, &info, TRUE);
  EXPECT_EQ(style(), DWORD(WS_VSCROLL));
  EXPECT_TRUE(ShowScrollBar(owner, SB_BOTH, TRUE));
  EXPECT_EQ(style(), DWORD(WS_VSCROLL | WS_HSCROLL));
  GetClientRect(owner, &client);
  EXPECT_EQ(client.bottom, 150 - GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_TRUE(ShowScrollBar(owner, SB_HORZ, FALSE));
  EXPECT_EQ(style(), DWORD(WS_VSCROLL));
}

TEST_F(ScrollTest, BadArgumentsFailWithoutEffect) {
  HWND owner = Owner(WS_VSCROLL);
  SCROLLINFO info{sizeof(info), SIF_ALL};
  EXPECT_FALSE(GetScrollInfo(owner, 7, &info));
  EXPECT_FALSE(GetScrollInfo(owner, SB_VERT, nullptr));
  EXPECT_EQ(SetScrollInfo(owner, SB_VERT, nullptr, TRUE), 0);
  HWND gone = Owner(0);
  DestroyWindow(gone);
  EXPECT_EQ(SetScrollPos(gone, SB_VERT, 5, TRUE), 0);
  EXPECT_FALSE(GetScrollInfo(gone, SB_VERT, &info));
}

}  // namespace
}  // namespace talix::testing
