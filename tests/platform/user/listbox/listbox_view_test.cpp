// Owner-drawn items, item geometry, scrolling with the bar, keys and wheel, and painting
// only the rows shown.
#include "listbox_fixture.h"

#include <talix/host_capture.h>

namespace talix::testing {
namespace {

TEST_F(ListBoxTest, OwnerDrawFixedAsksOnceForTheHeightAndDrawsEachItemWithItsFields) {
  Record().heights = {25};
  HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 150, 100);
  ASSERT_EQ(Record().measures.size(), 1u);
  EXPECT_EQ(Record().measures[0].CtlType, UINT(ODT_LISTBOX));
  EXPECT_EQ(Record().measures[0].CtlID, UINT(kListId));
  EXPECT_EQ(Record().measures[0].itemID, 0u);
  Add(list, {u"a", u"b", u"c"});
  SendMessageW(list, LB_SETITEMDATA, 1, 77);
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  SetFocus(list);
  Pump();
  Record().drawItems.clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  ASSERT_EQ(Record().drawItems.size(), 3u);
  const DRAWITEMSTRUCT& d = Record().drawItems[1];
  EXPECT_EQ(d.CtlType, UINT(ODT_LISTBOX));
  EXPECT_EQ(d.CtlID, UINT(kListId));
  EXPECT_EQ(d.itemID, 1u);
  EXPECT_EQ(d.itemAction, UINT(ODA_DRAWENTIRE));
  EXPECT_EQ(d.itemState, UINT(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(d.hwndItem, list);
  EXPECT_EQ(d.itemData, 77u);
  EXPECT_EQ(d.rcItem.top, 25);
  EXPECT_EQ(d.rcItem.bottom, 50);
  EXPECT_EQ(d.rcItem.right, 150);
  EXPECT_EQ(Record().drawItems[0].itemState, 0u);
  EXPECT_EQ(Text(list, 2), u"c") << "LBS_HASSTRINGS keeps the texts";
}

TEST_F(ListBoxTest, EmptyOwnerDrawnListAsksForItsFocusRectangle) {
  HWND list = List(LBS_OWNERDRAWFIXED);
  SetFocus(list);
  Pump();
  ASSERT_FALSE(Record().drawItems.empty());
  const DRAWITEMSTRUCT& d = Record().drawItems.back();
  EXPECT_EQ(d.itemID, UINT(-1));
  EXPECT_EQ(d.itemAction, UINT(ODA_FOCUS));
  EXPECT_EQ(d.itemState & ODS_FOCUS, UINT(ODS_FOCUS));
}

TEST_F(ListBoxTest, VariableHeightsComeFromTheOwnerPerItem) {
  Record().heights = {10, 30, 15, 40};
  HWND list = List(LBS_OWNERDRAWVARIABLE, 100, 60);
  for (ULONG_PTR d : {1u, 2u, 3u, 4u}) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(d));
  ASSERT_EQ(Record().measures.size(), 4u);
  EXPECT_EQ(Record().measures[3].itemData, 4u);
  RECT r;
  SendMessageW(list, LB_GETITEMRECT, 2, LPARAM(&r));
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.bottom, 55);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 3, 0), 40);
  EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45)), 2);
  EXPECT_EQ(HIWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 200))), 1) << "outside";
  SetFocus(list);
  Press(VK_END);
  // The last item (40) and the one before (15) fit in 60 rows, not the 30 before them.
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 2);
}

TEST_F(ListBoxTest, ScrollBarFollowsTheItemsAndScrollsTheList) {
  HWND list = List(WS_VSCROLL, 150, 100);
  int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  int visible = 100 / h;
  for (int i = 0; i < 3; ++i) Add(list, {u"few"});
  EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll: hidden";
  for (int i = 0; i < 47; ++i) Add(list, {u"more"});
  EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO info{sizeof(info), SIF_ALL};
  GetScrollInfo(list, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 49);
  EXPECT_EQ(info.nPage, UINT(visible));
  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), visible - 1);
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 50 - visible);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 50 - visible);
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 50 - visible - 3);
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);  // half a notch: not yet
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 50 - visible - 3);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "the selection is brought into view";
  SetFocus(list);
  for (int i = 0; i < visible; ++i) Press(VK_DOWN);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
}

TEST_F(ListBoxTest, PaintingDrawsOnlyTheRowsShown) {
  HWND list = List(LBS_OWNERDRAWFIXED | WS_VSCROLL, 150, 100);  // 20-pixel rows: 5 shown
  SendMessageW(list, LB_INITSTORAGE, 20000, 0);
  for (ULONG_PTR i = 0; i < 20000; ++i) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(i));
  SendMessageW(list, LB_SETTOPINDEX, 10000, 0);
  Pump();
  Record().drawItems.clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  ASSERT_EQ(Record().drawItems.size(), 5u);
  EXPECT_EQ(Record().drawItems.front().itemID, 10000u);
  EXPECT_EQ(Record().drawItems.front().rcItem.top, 0);
}

TEST_F(ListBoxTest, PlainItemsShowTheSelectionInHighlightColours) {
  HWND list = List(0, 100, 60);
  Add(list, {u"", u"", u""});  // empty texts: only the fills show
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  int h = int(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  Pump();
  host::CapturedImage image;
  ASSERT_TRUE(host::CaptureWindow(parent_, &image));
  auto pixel = [&](int x, int y) {  // the list sits at 10, 10 of its frameless parent
    uint32_t p = image.At(10 + x, 10 + y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  EXPECT_EQ(pixel(50, h / 2), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(pixel(50, h + h / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(50, 3 * h + 2), GetSysColor(COLOR_WINDOW)) << "below the items";
}

}  // namespace
}  // namespace talix::testing
