// The drop-down: opening by click and by F4 or Alt+Down, choosing by mouse and by keys,
// the order of the notifications, Escape and a click outside keeping the old choice, and
// the arrow keys of a closed drop-down list.
#include "combo_fixture.h"

namespace talix::testing {
namespace {

using Codes = std::vector<int>;

TEST_F(ComboTest, OpensByClickOnTheButtonOrTheFieldAndByKeys) {
  const struct {
    DWORD kind;
    const char* how;
  } cases[] = {{CBS_DROPDOWNLIST, "button"}, {CBS_DROPDOWNLIST, "field"}, {CBS_DROPDOWN, "button"},
               {CBS_DROPDOWNLIST, "F4"},     {CBS_DROPDOWN, "F4"},      {CBS_DROPDOWNLIST, "alt"},
               {CBS_DROPDOWN, "alt"}};
  for (const auto& c : cases) {
    HWND combo = Combo(c.kind, {u"one", u"two"});
    SetFocus(combo);
    Pump();
    TakeNotifications();
    const std::string how = c.how;
    if (how == "button") Click(ButtonPoint(combo));
    if (how == "field") Click(FieldPoint(combo));
    if (how == "F4") Press(VK_F4);
    if (how == "alt") Press(VK_DOWN, {VK_MENU});
    EXPECT_TRUE(Dropped(combo)) << c.kind << " " << how;
    HWND list = Info(combo).hwndList;
    EXPECT_TRUE(IsWindowVisible(list));
    RECT comboRect{}, listRect{};
    GetWindowRect(combo, &comboRect);
    GetWindowRect(list, &listRect);
    EXPECT_EQ(listRect.top, comboRect.bottom) << "the list hangs under the field";
    EXPECT_EQ(listRect.left, comboRect.left);
    EXPECT_EQ(TakeNotifications(), Codes{CBN_DROPDOWN});
    DestroyWindow(combo);
    Pump();
  }
}

TEST_F(ComboTest, ClickOnAnItemChoosesItAndClosesInOrder) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {u"one", u"two", u"three"});
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  Click(ButtonPoint(combo));
  TakeNotifications();
  const POINT item = ItemPoint(combo, 2);
  host::MouseMove(item.x, item.y);
  Pump();
  EXPECT_EQ(Choice(combo), 2) << "the item under the pointer is highlighted";
  Click(item);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_FALSE(IsWindowVisible(Info(combo).hwndList));
  EXPECT_EQ(Choice(combo), 2);
  EXPECT_EQ(Text(combo), u"three");
  EXPECT_EQ(TakeNotifications(), (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_NE(GetCapture(), combo) << "the capture goes with the list";
}

TEST_F(ComboTest, KeysMoveTheHighlightAndEnterChooses) {
  HWND combo = Combo(CBS_DROPDOWN, {u"one", u"two", u"three"});
  SetFocus(combo);
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  Press(VK_F4);
  TakeNotifications();
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_TRUE(TakeNotifications().empty()) << "moving in a shown list notifies nothing";
  Press(VK_RETURN);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Choice(combo), 2);
  EXPECT_EQ(Text(Info(combo).hwndItem), u"three");
  EXPECT_EQ(TakeNotifications(), (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboTest, EscapeAndAClickOutsideKeepTheOldChoice) {
  for (const char* how : {"escape", "outside", "focus"}) {
    HWND combo = Combo(CBS_DROPDOWNLIST, {u"one", u"two", u"three"});
    SetFocus(combo);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Press(VK_F4);
    Press(VK_DOWN);
    EXPECT_EQ(Choice(combo), 2) << how;
    TakeNotifications();
    const std::string h = how;
    if (h == "escape") Press(VK_ESCAPE);
    if (h == "outside") {
      RECT parent{};
      GetWindowRect(parent_, &parent);
      Click(POINT{parent.right - 5, parent.bottom - 5});
    }
    if (h == "focus") {
      SetFocus(parent_);
      Pump();
    }
    EXPECT_FALSE(Dropped(combo)) << how;
    EXPECT_EQ(Choice(combo), 1) << how;
    Codes codes = TakeNotifications();
    if (h == "focus") {
      ASSERT_FALSE(codes.empty());
      EXPECT_EQ(codes.back(), CBN_KILLFOCUS);
      codes.pop_back();
    }
    EXPECT_EQ(codes, (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP})) << how;
    DestroyWindow(combo);
    Pump();
  }
}

TEST_F(ComboTest, ArrowsOfAClosedListChooseAtOnce) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {u"one", u"two", u"three"});
  SetFocus(combo);
  Pump();
  TakeNotifications();
  Press(VK_DOWN);
  EXPECT_EQ(Choice(combo), 0);
  Press(VK_END);
  EXPECT_EQ(Choice(combo), 2);
  Press(VK_DOWN);  // already at the end: no change, no notification
  Press(VK_UP);
  EXPECT_EQ(Choice(combo), 1);
  EXPECT_EQ(TakeNotifications(), (Codes{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
  EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboTest, SecondF4ClosesAndKeepsTheHighlight) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {u"one", u"two"});
  SetFocus(combo);
  Press(VK_F4);
  Press(VK_DOWN);
  TakeNotifications();
  Press(VK_F4);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Choice(combo), 0);
  EXPECT_EQ(TakeNotifications(), (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboTest, SimpleListChoosesDirectly) {
  HWND combo = Combo(CBS_SIMPLE, {u"one", u"two"});
  HWND list = Info(combo).hwndList;
  RECT r{};
  SendMessageW(list, LB_GETITEMRECT, 1, LPARAM(&r));
  POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(list, &pt);
  TakeNotifications();
  Click(pt);
  EXPECT_EQ(Choice(combo), 1);
  EXPECT_EQ(Text(combo), u"two");
  const Codes codes = TakeNotifications();
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), CBN_DROPDOWN), codes.end());
}

}  // namespace
}  // namespace talix::testing
