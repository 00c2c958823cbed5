// The "ScrollBar" control: requests to its parent, the keyboard, and its exact pixels.
#include "scroll_fixture.h"

#include "tests/support/dib_surface.h"

#include <string>
#include <vector>

namespace talix::testing {
namespace {

HWND Bar(HWND parent, DWORD style, int cx, int cy) {
  return CreateWindowExW(0, u"ScrollBar", u"", WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy,
                         parent, nullptr, nullptr, nullptr);
}

POINT ScreenOf(HWND hwnd, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  return pt;
}

TEST_F(ScrollTest, ControlSendsRequestsToItsParentWithItsHandle) {
  HWND owner = Owner(0);
  HWND bar = Bar(owner, SBS_HORZ, 120, 17);
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 9, 0, 3, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  Press(ScreenOf(bar, 115, 8));
  Release();
  std::vector<ScrollRequest> expected = {{WM_HSCROLL, SB_LINERIGHT, 0, bar},
                                         {WM_HSCROLL, SB_ENDSCROLL, 0, bar}};
  EXPECT_EQ(TakeRequests(), expected);
}

TEST_F(ScrollTest, KeysSendTheMatchingRequests) {
  HWND owner = Owner(0);
  HWND bar = Bar(owner, SBS_VERT | WS_TABSTOP, 17, 100);
  SetFocus(bar);
  const std::pair<UINT, int> keys[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN},
                                       {VK_PRIOR, SB_PAGEUP},  {VK_NEXT, SB_PAGEDOWN},
                                       {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
  for (auto [key, code] : keys) {
    host::KeyPress(key);
    Pump();
    std::vector<ScrollRequest> expected = {{WM_VSCROLL, code, 0, bar},
                                           {WM_VSCROLL, SB_ENDSCROLL, 0, bar}};
    EXPECT_EQ(TakeRequests(), expected) << "key " << key;
  }
  host::KeyPress(VK_LEFT);  // across a vertical bar: nothing
  Pump();
  EXPECT_TRUE(TakeRequests().empty());
}

uint32_t Sys(int index) {
  COLORREF c = GetSysColor(index);
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// The colours along x = 8 (the middle) of a vertical bar 17 wide.
std::vector<uint32_t> MiddleColumn(const DibSurface& s, int length) {
  std::vector<uint32_t> out;
  for (int y = 0; y < length; ++y) out.push_back(s.At(8, y));
  return out;
}

// Colours from letters, so that a test writes a column as a string: t track, f face,
// x triangle, h highlight, l light, s shadow, d dark shadow.
std::vector<uint32_t> Colours(const std::string& letters) {
  std::vector<uint32_t> out;
  for (char c : letters) {
    int index = c == 't' ? COLOR_SCROLLBAR : c == 'f' ? COLOR_3DFACE : c == 'x' ? COLOR_BTNTEXT
                : c == 'h' ? COLOR_3DHILIGHT : c == 'l' ? COLOR_3DLIGHT : c == 's' ? COLOR_3DSHADOW
                                                                           : COLOR_3DDKSHADOW;
    out.push_back(Sys(index));
  }
  return out;
}

TEST_F(ScrollTest, PlainLookHasRaisedArrowsTriangleTrackAndThumb) {
  HWND owner = Owner(0);
  HWND bar = Bar(owner, SBS_VERT, 17, 60);
  SCROLLINFO info{sizeof(info), SIF_ALL, 0, 9, 5, 0, 0};  // track 26, thumb 26 * 5 / 10 = 13
  SetScrollInfo(bar, SB_CTL, &info, FALSE);
  DibSurface surface(17, 60, 0x123456);
  SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), 0);
  // Arrow (17): light, highlight, face, the triangle's 4 rows around the middle, face,
  // shadow, dark shadow. Thumb (13) at the top of the track, then track (13), then the arrow.
  std::string arrowUp = "lhffffxxxxfffffsd";
  std::string arrowDown = "lhfffffxxxxffffsd";
  std::string thumb = "lhfffffffffsd";
  EXPECT_EQ(MiddleColumn(surface, 60), Colours(arrowUp + thumb + std::string(13, 't') + arrowDown));
  // The triangle widens by two pixels a row: rows 6..9 of the up arrow are 1, 3, 5, 7 wide.
  for (int row = 0; row < 4; ++row) {
    int width = 0;
    for (int x = 0; x < 17; ++x) width += surface.At(x, 6 + row) == Sys(COLOR_BTNTEXT);
    EXPECT_EQ(width, 2 * row + 1) << "row " << row;
    EXPECT_EQ(surface.At(8 - row, 6 + row), Sys(COLOR_BTNTEXT));
  }
  // At the last position the thumb ends where the track ends.
  SetScrollPos(bar, SB_CTL, 5, FALSE);
  SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), 0);
  EXPECT_EQ(MiddleColumn(surface, 60), Colours(arrowUp + std::string(13, 't') + thumb + arrowDown));
}

TEST_F(ScrollTest, BarThatCannotScrollShowsGreyArrowsAndNoThumb) {
  HWND owner = Owner(0);
  HWND bar = Bar(owner, SBS_VERT, 17, 60);
  DibSurface surface(17, 60, 0x123456);
  SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), 0);
  std::vector<uint32_t> column = MiddleColumn(surface, 60);
  EXPECT_EQ(std::vector<uint32_t>(column.begin() + 17, column.begin() + 43),
            Colours(std::string(26, 't')));
  EXPECT_EQ(surface.At(8, 7), Sys(COLOR_GRAYTEXT));
  EXPECT_EQ(surface.At(8, 51), Sys(COLOR_GRAYTEXT));
}

TEST_F(ScrollTest, MirroredFrameBarIsTheMirrorImage) {
  auto capture = [&](DWORD exStyle) {
    HWND owner = Owner(WS_HSCROLL, exStyle, 120, 60);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 99, 20, 30, 0};
    SetScrollInfo(owner, SB_HORZ, &info, TRUE);
    Pump();
    host::CapturedImage image;
    EXPECT_TRUE(host::CaptureWindow(owner, &image));
    DestroyWindow(owner);
    return image;
  };
  host::CapturedImage ltr = capture(0), rtl = capture(WS_EX_LAYOUTRTL);
  ASSERT_EQ(ltr.width, rtl.width);
  int sb = GetSystemMetrics(SM_CYHSCROLL);
  int mismatches = 0;
  for (int y = 60 - sb; y < 60; ++y)
    for (int x = 0; x < 120; ++x) mismatches += ltr.At(x, y) != rtl.At(119 - x, y);
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(ltr.At(8, 60 - sb + 8) & 0xFFFFFF, Sys(COLOR_BTNTEXT)) << "the left arrow's triangle";
}

}  // namespace
}  // namespace talix::testing
