// The mouse and keys on the list view: selection in single and multiple mode, the order
// of the click notifications, keys and type-ahead, hit-testing rows and sub-items (also
// mirrored), scrolling, and the header's divider drag refused and allowed by the parent.
#include "listview_fixture.h"

namespace talix::testing {
namespace {

class ListViewInputTest : public ListViewTest {
 protected:
  // Three columns (80, 70, 90) and `rows` rows "row 0", "row 1", ...; focused.
  HWND Filled(DWORD style, int rows = 6, DWORD exStyle = 0, DWORD windowExStyle = 0) {
    HWND list = List(LVS_REPORT | style, 300, 200, windowExStyle);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle);
    Column(list, 0, u"Name", 80);
    Column(list, 1, u"Phone", 70);
    Column(list, 2, u"Mail", 90);
    for (int i = 0; i < rows; ++i) {
      std::u16string text = u"row " + std::u16string(1, char16_t(u'0' + i % 10));
      AddRow(list, text.c_str(), 100 + i);
    }
    SetFocus(list);
    Pump();
    TakeHeard();
    return list;
  }
};

TEST_F(ListViewInputTest, ClicksSelectAsTheModeAndKeysSay) {
  struct Case {
    DWORD style;
    std::vector<std::pair<int, std::vector<UINT>>> clicks;
    std::vector<int> selected;
    int focused;
  };
  const std::vector<Case> cases = {
      {0, {{1, {}}, {3, {}}}, {3}, 3},
      {0, {{1, {}}, {3, {VK_CONTROL}}}, {1, 3}, 3},
      {0, {{1, {}}, {3, {VK_CONTROL}}, {1, {VK_CONTROL}}}, {3}, 1},
      {0, {{1, {}}, {4, {VK_SHIFT}}}, {1, 2, 3, 4}, 4},
      {0, {{4, {}}, {2, {VK_SHIFT}}, {5, {VK_CONTROL}}}, {2, 3, 4, 5}, 5},
      {LVS_SINGLESEL, {{1, {}}, {3, {VK_CONTROL}}}, {3}, 3},
      {LVS_SINGLESEL, {{1, {}}, {4, {VK_SHIFT}}}, {4}, 4},
  };
  for (const Case& c : cases) {
    HWND list = Filled(c.style);
    for (const auto& [row, keys] : c.clicks) ClickRow(list, row, keys);
    EXPECT_EQ(Selected(list), c.selected) << "case " << (&c - cases.data());
    EXPECT_EQ(Focused(list), c.focused) << "case " << (&c - cases.data());
    DestroyWindow(list);
  }
}

TEST_F(ListViewInputTest, ClickAndDoubleClickNotifyInOrder) {
  HWND list = Filled(LVS_SINGLESEL);
  ClickRow(list, 2);
  const UINT sf = LVIS_SELECTED | LVIS_FOCUSED;
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{LVN_ITEMCHANGING, 2, 0, sf, 0}, {LVN_ITEMCHANGED, 2, 0, sf, 0},
                                             {NM_CLICK, 2}}));
  host::AdvanceClock(50);
  ClickRow(list, 2);
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{NM_DBLCLK, 2}, {LVN_ITEMACTIVATE, 2}}));
  host::AdvanceClock(2000);
  RECT below = ItemRect(list, 5);
  POINT pt{40, below.bottom + 20};
  ClientToScreen(list, &pt);
  host::Click(pt.x, pt.y);
  Pump();
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{LVN_ITEMCHANGING, 2, 0, LVIS_FOCUSED, sf},
                                             {LVN_ITEMCHANGED, 2, 0, LVIS_FOCUSED, sf}, {NM_CLICK, -1, -1}}))
      << "a click below the rows clears the selection";
  host::AdvanceClock(2000);
  RECT r = ItemRect(list, 4, LVIR_LABEL);
  pt = POINT{r.left + 5, r.top + 2};
  ClientToScreen(list, &pt);
  host::Click(pt.x, pt.y, host::MouseButton::Right);
  Pump();
  std::vector<Heard> heard = TakeHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (Heard{NM_RCLICK, 4}));
  EXPECT_EQ(Selected(list), std::vector<int>{4});
}

TEST_F(ListViewInputTest, KeysMoveTheFocusAndSelection) {
  struct Case {
    std::vector<std::pair<UINT, std::vector<UINT>>> keys;
    std::vector<int> selected;
    int focused;
  };
  const std::vector<Case> cases = {
      {{{VK_DOWN, {}}}, {0}, 0},
      {{{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_END, {}}}, {5}, 5},
      {{{VK_END, {}}, {VK_UP, {}}, {VK_HOME, {}}}, {0}, 0},
      {{{VK_DOWN, {}}, {VK_DOWN, {VK_SHIFT}}, {VK_DOWN, {VK_SHIFT}}}, {0, 1, 2}, 2},
      {{{VK_DOWN, {}}, {VK_DOWN, {VK_CONTROL}}, {VK_DOWN, {VK_CONTROL}}, {VK_SPACE, {VK_CONTROL}}}, {0, 2}, 2},
  };
  for (const Case& c : cases) {
    HWND list = Filled(0);
    for (const auto& [key, held] : c.keys) Press(key, held);
    EXPECT_EQ(Selected(list), c.selected) << "case " << (&c - cases.data());
    EXPECT_EQ(Focused(list), c.focused) << "case " << (&c - cases.data());
    DestroyWindow(list);
  }
}

TEST_F(ListViewInputTest, KeyDownIsToldFirstAndEnterActivates) {
  Filled(LVS_SINGLESEL);
  Press(VK_DOWN);
  Press(VK_RETURN);
  const UINT sf = LVIS_SELECTED | LVIS_FOCUSED;
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{LVN_KEYDOWN, VK_DOWN},
                                             {LVN_ITEMCHANGING, 0, 0, sf, 0},
                                             {LVN_ITEMCHANGED, 0, 0, sf, 0},
                                             {LVN_KEYDOWN, VK_RETURN},
                                             {NM_RETURN},
                                             {LVN_ITEMACTIVATE, 0}}));
}

TEST_F(ListViewInputTest, TypeAheadFindsByPrefixWithinTheDelay) {
  HWND list = List(LVS_REPORT | LVS_SINGLESEL);
  Column(list, 0, u"n", 100);
  for (const char16_t* t : {u"Anna", u"Bert", u"Bob", u"Carl", u"Bea"}) AddRow(list, t);
  SetFocus(list);
  host::TypeText(u"bo");
  Pump();
  EXPECT_EQ(Selected(list), std::vector<int>{2}) << "b then o: Bob";
  host::AdvanceClock(2000);
  host::TypeText(u"b");
  Pump();
  EXPECT_EQ(Selected(list), std::vector<int>{4}) << "a new b goes on from Bob";
  host::AdvanceClock(2000);
  host::TypeText(u"b");
  Pump();
  EXPECT_EQ(Selected(list), std::vector<int>{1}) << "and wraps";
}

TEST_F(ListViewInputTest, HitTestingFindsRowsSubItemsAndIcons) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  ImageList_SetImageCount(images, 2);
  HWND list = Filled(LVS_SHAREIMAGELISTS, 6, LVS_EX_SUBITEMIMAGES);
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images));
  LVITEMW sub{};
  sub.mask = LVIF_IMAGE;
  sub.iItem = 1;
  sub.iSubItem = 2;
  sub.iImage = 1;
  SendMessageW(list, LVM_SETITEMW, 0, LPARAM(&sub));
  RECT row1 = ItemRect(list, 1);
  int y = row1.top + 2;
  struct Case {
    POINT pt;
    bool sub;
    int item, subItem;
    UINT flags;
  };
  for (const Case& c : {Case{{5, y}, false, 1, 0, LVHT_ONITEMICON}, Case{{40, y}, false, 1, 0, LVHT_ONITEMLABEL},
                        Case{{100, y}, false, -1, -1, LVHT_NOWHERE}, Case{{100, y}, true, 1, 1, LVHT_ONITEMLABEL},
                        Case{{155, y}, true, 1, 2, LVHT_ONITEMICON}, Case{{200, y}, true, 1, 2, LVHT_ONITEMLABEL},
                        Case{{280, y}, true, -1, -1, LVHT_NOWHERE}, Case{{40, -3}, false, -1, -1, LVHT_ABOVE},
                        Case{{40, 500}, false, -1, -1, LVHT_BELOW}}) {
    LVHITTESTINFO info{c.pt, 0, 0, 0, 0};
    LRESULT item = SendMessageW(list, c.sub ? LVM_SUBITEMHITTEST : LVM_HITTEST, 0, LPARAM(&info));
    EXPECT_EQ(item, c.item) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(info.iItem, c.item);
    if (c.sub) {
      EXPECT_EQ(info.iSubItem, c.subItem) << c.pt.x;
    }
    EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
  }
  DestroyWindow(list);
  ImageList_Destroy(images);
}

TEST_F(ListViewInputTest, MirroredListsHitTestFromTheRight) {
  HWND list = Filled(0, 6, LVS_EX_FULLROWSELECT, WS_EX_LAYOUTRTL);
  // Row 2's first column is at the right of the screen; the third column at the left.
  RECT r = ItemRect(list, 2);
  RECT window;
  GetWindowRect(list, &window);
  POINT mid{0, (r.top + r.bottom) / 2};
  ClientToScreen(list, &mid);
  int screenY = mid.y;
  host::Click(window.right - 20, screenY);
  Pump();
  EXPECT_EQ(Selected(list), std::vector<int>{2});
  std::vector<Heard> heard = TakeHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (Heard{NM_CLICK, 2, 0})) << "the first column is on the right";
  host::AdvanceClock(2000);
  host::Click(window.right - 200, screenY);
  Pump();
  heard = TakeHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (Heard{NM_CLICK, 2, 2})) << "the third column is 150 to 240 from the right";
}

TEST_F(ListViewInputTest, ScrollBarWheelAndEnsureVisibleMoveTheTopRow) {
  HWND list = Filled(0, 40);
  int page = int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(page, 3);
  EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) << "more rows than fit: a bar";
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 1);
  SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 1 + page);
  SendMessageW(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 40 - page);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(list, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 40 - page);
  EXPECT_EQ(info.nMax, 39);
  EXPECT_EQ(int(info.nPage), page);
  SendMessageW(list, LVM_ENSUREVISIBLE, 3, FALSE);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);
  RECT r = ItemRect(list, 3);
  POINT pt{20, r.top + 2};
  ClientToScreen(list, &pt);
  host::MouseMove(pt.x, pt.y);
  host::MouseWheel(-WHEEL_DELTA);
  Pump();
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 6) << "three rows a notch";
  Press(VK_HOME);
  EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListViewInputTest, HeaderDividerDragIsRefusedOrAllowedByTheParent) {
  HWND list = Filled(0);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  auto drag = [&] {
    POINT a{80, 5}, b{120, 5};
    ClientToScreen(header, &a);
    ClientToScreen(header, &b);
    host::MouseMove(a.x, a.y);
    host::MouseDown();
    host::MouseMove(b.x, b.y);
    host::MouseUp();
    Pump();
  };
  Record().refuseTrack = true;
  drag();
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 80);
  EXPECT_EQ(Record().headerCodes, std::vector<UINT>{HDN_BEGINTRACKW});
  Record().refuseTrack = false;
  Record().headerCodes.clear();
  host::AdvanceClock(2000);
  drag();
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 120) << "the list follows the header";
  RECT cell{LVIR_BOUNDS, 1, 0, 0};  // the portion in left, the sub-item in top
  SendMessageW(list, LVM_GETSUBITEMRECT, 0, LPARAM(&cell));
  EXPECT_EQ(cell.left, 120) << "the second column moved right";
  ASSERT_FALSE(Record().headerCodes.empty());
  EXPECT_EQ(Record().headerCodes.front(), UINT(HDN_BEGINTRACKW));
  EXPECT_EQ(Record().headerCodes.back(), UINT(HDN_ITEMCHANGEDW));
  host::AdvanceClock(2000);
  POINT title{30, 5};
  ClientToScreen(header, &title);
  host::Click(title.x, title.y);
  Pump();
  std::vector<Heard> heard = TakeHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), (Heard{LVN_COLUMNCLICK, -1, 0}));
}

TEST_F(ListViewInputTest, DividerDoubleClickSizesTheColumnUnlessTheParentTakesIt) {
  HWND list = Filled(0);
  AddRow(list, u"a name much wider than eighty pixels");
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  auto doubleClick = [&] {
    POINT divider{80, 5};
    ClientToScreen(header, &divider);
    host::AdvanceClock(2000);
    host::Click(divider.x, divider.y);
    host::AdvanceClock(50);
    host::Click(divider.x, divider.y);
    Pump();
  };
  Record().refuseTrack = true;
  Record().headerCodes.clear();
  doubleClick();
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 80) << "the parent took the double click";
  ASSERT_FALSE(Record().headerCodes.empty());
  EXPECT_EQ(Record().headerCodes.back(), UINT(HDN_DIVIDERDBLCLICKW));
  Record().refuseTrack = false;
  doubleClick();
  int text = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(u"a name much wider than eighty pixels")));
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), text + 2 * kCellPaddingForTests);
}

}  // namespace
}  // namespace talix::testing
