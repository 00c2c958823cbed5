// ScrollWindowEx and ScrollDC: the pixels move, the uncovered part is reported or
// invalidated, children move along when asked.
#include "scroll_fixture.h"

#include "tests/support/dib_surface.h"

namespace talix::testing {
namespace {

// Paints row y of a DC in a colour of its own (y, 0, 0).
void PaintRows(HDC hdc, int cx, int cy) {
  for (int y = 0; y < cy; ++y) {
    HBRUSH b = CreateSolidBrush(RGB(y, 0, 0));
    RECT r{0, y, cx, y + 1};
    FillRect(hdc, &r, b);
    DeleteObject(b);
  }
}

TEST_F(ScrollTest, ScrollDcMovesPixelsAndReportsTheUncoveredRows) {
  DibSurface s(40, 50);
  PaintRows(s.dc(), 40, 50);
  RECT area{0, 0, 40, 50}, update{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_TRUE(ScrollDC(s.dc(), 0, -10, &area, &area, region, &update));
  EXPECT_EQ(s.At(5, 0), uint32_t(10) << 16);   // row 10 is now at the top
  EXPECT_EQ(s.At(5, 39), uint32_t(49) << 16);
  EXPECT_EQ(update.top, 40);
  EXPECT_EQ(update.bottom, 50);
  RECT box;
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(box.top, 40);
  DeleteObject(region);
}

TEST_F(ScrollTest, ScrollDcKeepsPixelsOutsideTheClip) {
  DibSurface s(40, 50);
  PaintRows(s.dc(), 40, 50);
  RECT clip{0, 0, 40, 30};
  ScrollDC(s.dc(), 0, 10, nullptr, &clip, nullptr, nullptr);
  EXPECT_EQ(s.At(5, 29), uint32_t(19) << 16);  // moved down by 10 inside the clip
  EXPECT_EQ(s.At(5, 35), uint32_t(35) << 16);  // untouched below it
}

TEST_F(ScrollTest, ScrollWindowExInvalidatesTheUncoveredPartAndMovesChildren) {
  HWND owner = Owner(0, 0, 100, 80);
  HWND child = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 40, 20, 10, owner,
                               nullptr, nullptr, nullptr);
  Pump();
  RECT update{};
  int type = ScrollWindowEx(owner, 0, -15, nullptr, nullptr, nullptr, &update,
                            SW_INVALIDATE | SW_SCROLLCHILDREN);
  EXPECT_EQ(type, SIMPLEREGION);
  EXPECT_EQ(update.top, 65);
  EXPECT_EQ(update.bottom, 80);
  HRGN pending = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(owner, pending, FALSE);
  EXPECT_TRUE(PtInRegion(pending, 50, 65));
  EXPECT_TRUE(PtInRegion(pending, 99, 79));
  EXPECT_FALSE(PtInRegion(pending, 80, 20)) << "moved pixels need no paint";
  DeleteObject(pending);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 100 + 40 - 15);
  Pump();
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(owner, &left, FALSE));
}

}  // namespace
}  // namespace talix::testing
