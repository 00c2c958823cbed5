// The user's selection: clicks, keys and type-ahead in every selection mode, and the
// notifications they send.
#include "listbox_fixture.h"

#include "platform/user/controls/listbox.h"

namespace talix::testing {
namespace {

using Indices = std::vector<int>;

TEST_F(ListBoxTest, ClickSelectsOneItemAndNotifiesOnlyWithNotifyStyle) {
  for (DWORD notify : {DWORD(0), DWORD(LBS_NOTIFY)}) {
    HWND list = List(notify);
    Add(list, {u"a", u"b", u"c", u"d"});
    ClickItem(list, 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    Indices expected = {LBN_SETFOCUS};
    if (notify) expected.push_back(LBN_SELCHANGE);
    EXPECT_EQ(TakeNotifications(), expected);
    host::AdvanceClock(GetDoubleClickTime() + 1);  // not a double click
    ClickItem(list, 2);  // the same item again: no change
    EXPECT_TRUE(TakeNotifications().empty());
    DestroyWindow(list);
    Record().notifications.clear();
  }
}

TEST_F(ListBoxTest, DoubleClickNotifiesAfterTheSelection) {
  HWND list = List(LBS_NOTIFY);
  Add(list, {u"a", u"b"});
  SetFocus(list);
  Pump();
  TakeNotifications();
  RECT r;
  SendMessageW(list, LB_GETITEMRECT, 1, LPARAM(&r));
  POINT pt{5, r.top + 2};
  ClientToScreen(list, &pt);
  host::Click(pt.x, pt.y);
  host::Click(pt.x, pt.y);
  Pump();
  EXPECT_EQ(TakeNotifications(), (Indices{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxTest, MultipleSelectionClicksToggle) {
  HWND list = List(LBS_MULTIPLESEL | LBS_NOTIFY);
  Add(list, {u"a", u"b", u"c", u"d"});
  ClickItem(list, 1);
  ClickItem(list, 3);
  EXPECT_EQ(Selected(list), (Indices{1, 3}));
  ClickItem(list, 1);
  EXPECT_EQ(Selected(list), (Indices{3}));
  EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), 1);
}

TEST_F(ListBoxTest, ExtendedSelectionUsesShiftForRangesAndControlForSingleItems) {
  HWND list = List(LBS_EXTENDEDSEL | LBS_NOTIFY);
  Add(list, {u"a", u"b", u"c", u"d", u"e", u"f"});
  ClickItem(list, 1);
  ClickItem(list, 4, {VK_SHIFT});
  EXPECT_EQ(Selected(list), (Indices{1, 2, 3, 4}));
  ClickItem(list, 2, {VK_CONTROL});
  EXPECT_EQ(Selected(list), (Indices{1, 3, 4}));
  ClickItem(list, 5);
  EXPECT_EQ(Selected(list), (Indices{5}));
  EXPECT_EQ(SendMessageW(list, LB_GETANCHORINDEX, 0, 0), 5);
}

TEST_F(ListBoxTest, DraggingMovesTheSelection) {
  HWND list = List(LBS_EXTENDEDSEL);
  Add(list, {u"a", u"b", u"c", u"d", u"e"});
  RECT first, fourth;
  SendMessageW(list, LB_GETITEMRECT, 0, LPARAM(&first));
  SendMessageW(list, LB_GETITEMRECT, 3, LPARAM(&fourth));
  POINT a{5, first.top + 2}, b{5, fourth.top + 2};
  ClientToScreen(list, &a);
  ClientToScreen(list, &b);
  host::MouseMove(a.x, a.y);
  host::MouseDown();
  host::MouseMove(b.x, b.y);
  host::MouseUp();
  Pump();
  EXPECT_EQ(Selected(list), (Indices{0, 1, 2, 3}));
  EXPECT_EQ(GetCapture(), nullptr);
}

struct KeyCase {
  const char* name;
  DWORD style;
  std::vector<std::pair<UINT, std::vector<UINT>>> keys;  // key, keys held
  Indices selected;
  int caret;
};

TEST_F(ListBoxTest, KeysMoveTheCaretAndTheSelectionPerMode) {
  const KeyCase cases[] = {
      {"single down down up", 0, {{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_UP, {}}}, {0}, 0},
      {"single end", 0, {{VK_END, {}}}, {5}, 5},
      {"extended shift", LBS_EXTENDEDSEL, {{VK_DOWN, {}}, {VK_DOWN, {VK_SHIFT}}, {VK_DOWN, {VK_SHIFT}}}, {0, 1, 2}, 2},
      {"extended ctrl moves only", LBS_EXTENDEDSEL, {{VK_DOWN, {}}, {VK_DOWN, {VK_CONTROL}}, {VK_DOWN, {VK_CONTROL}}}, {0}, 2},
      {"extended ctrl space", LBS_EXTENDEDSEL, {{VK_DOWN, {}}, {VK_DOWN, {VK_CONTROL}}, {VK_SPACE, {VK_CONTROL}}}, {0, 1}, 1},
      {"multiple space toggles", LBS_MULTIPLESEL, {{VK_DOWN, {}}, {VK_SPACE, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_SPACE, {}}}, {0, 2}, 2},
  };
  for (const KeyCase& c : cases) {
    HWND list = List(c.style);
    Add(list, {u"a", u"b", u"c", u"d", u"e", u"f"});
    SetFocus(list);
    for (auto& [key, held] : c.keys) {
      for (UINT k : held) host::KeyDown(k);
      host::KeyPress(key);
      for (UINT k : held) host::KeyUp(k);
    }
    Pump();
    EXPECT_EQ(Selected(list), c.selected) << c.name;
    EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), c.caret) << c.name;
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, KeyChangesNotifyLikeClicks) {
  HWND list = List(LBS_NOTIFY);
  Add(list, {u"a", u"b"});
  SetFocus(list);
  Pump();
  TakeNotifications();
  Press(VK_DOWN);
  Press(VK_DOWN);
  Press(VK_DOWN);  // already at the end: no change, no notification
  EXPECT_EQ(TakeNotifications(), (Indices{LBN_SELCHANGE, LBN_SELCHANGE}));
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(TakeNotifications(), (Indices{LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, TypeAheadFindsThePrefixAndStartsAgainAfterAPause) {
  HWND list = List(LBS_SORT);
  Add(list, {u"apple", u"banana", u"blueberry", u"cherry", u"Bean"});
  // Sorted: apple, banana, Bean, blueberry, cherry.
  SetFocus(list);
  host::TypeText(u"b");
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  host::TypeText(u"l");
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3) << "\"bl\"";
  host::AdvanceClock(user::controls::kTypeAheadMs + 1);
  host::TypeText(u"b");
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "a new \"b\" after the caret, wrapping";
  host::AdvanceClock(user::controls::kTypeAheadMs + 1);
  host::TypeText(u"B");
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  host::AdvanceClock(user::controls::kTypeAheadMs + 1);
  host::TypeText(u"z");
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2) << "no match: unchanged";
}

TEST_F(ListBoxTest, OwnerThatWantsKeysCanTakeThemOver) {
  struct Answer {
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
      if (m == WM_VKEYTOITEM) return LOWORD(w) == VK_DOWN ? 3 : -2;
      return ListParentProc(h, m, w, l);
    }
  };
  SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Answer::Proc));
  HWND list = List(LBS_WANTKEYBOARDINPUT);
  Add(list, {u"a", u"b", u"c", u"d", u"e"});
  SetFocus(list);
  Press(VK_DOWN);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
  Press(VK_END);  // handled by the owner: nothing happens
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
  SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListParentProc));
}

}  // namespace
}  // namespace talix::testing
