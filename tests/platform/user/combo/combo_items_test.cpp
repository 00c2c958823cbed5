// The combo box's parts and items: the children of each kind, GetComboBoxInfo, the CB_
// item messages and their errors, the field's height and the dropped height, the text of
// the edit and of a drop-down list, and the leak check.
#include "combo_fixture.h"

#include "platform/user/controls/combo/combo.h"

#include <talix/host_handles.h>

namespace talix::testing {
namespace {

TEST_F(ComboTest, EachKindHasItsChildren) {
  const struct {
    DWORD kind;
    bool edit, popupList;
  } cases[] = {{CBS_SIMPLE, true, false}, {CBS_DROPDOWN, true, true}, {CBS_DROPDOWNLIST, false, true}};
  for (const auto& c : cases) {
    HWND combo = Combo(c.kind);
    const COMBOBOXINFO info = Info(combo);
    EXPECT_EQ(info.hwndCombo, combo);
    ASSERT_TRUE(IsWindow(info.hwndList)) << c.kind;
    EXPECT_EQ(GetWindowLongPtrW(info.hwndList, GWLP_ID), c.popupList ? 0 : 1000);
    EXPECT_EQ(GetWindowLongW(info.hwndList, GWL_STYLE) & WS_CHILD ? false : true, c.popupList);
    EXPECT_EQ(IsWindowVisible(info.hwndList) != FALSE, !c.popupList) << "a popup list waits";
    if (c.edit) {
      EXPECT_NE(info.hwndItem, combo);
      EXPECT_EQ(GetParent(info.hwndItem), combo);
      EXPECT_EQ(GetDlgCtrlID(info.hwndItem), 1001);
    } else {
      EXPECT_EQ(info.hwndItem, combo);
    }
    EXPECT_EQ(info.stateButton, c.popupList ? 0u : DWORD(STATE_SYSTEM_INVISIBLE));
    DestroyWindow(combo);
    EXPECT_FALSE(IsWindow(info.hwndList)) << "the list goes with its combo box";
  }
}

TEST_F(ComboTest, ItemMessagesAndTheirErrors) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {u"pear", u"apple"});
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, LPARAM(u"fig")), 0);
  EXPECT_EQ(ItemText(combo, 0), u"fig");
  EXPECT_EQ(ItemText(combo, 2), u"apple");
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, WPARAM(-1), LPARAM(u"AP")), 2);
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(u"ap")), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 1, 1234), TRUE);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 1234);
  // Item -1 or past the end: CB_ERR, and no text is written.
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(-1), 0), CB_ERR);
  WCHAR buffer[8] = u"keep";
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 3, LPARAM(buffer)), CB_ERR);
  EXPECT_EQ(std::u16string(buffer), u"keep");
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);
  EXPECT_EQ(Choice(combo), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(Text(combo), u"pear") << "a drop-down list's text is its choice";
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, WPARAM(-1), 0), CB_ERR);
  EXPECT_EQ(Choice(combo), CB_ERR);
  EXPECT_EQ(Text(combo), u"");
  EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM(u"app")), 2);
  EXPECT_EQ(Choice(combo), 2);
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(TakeNotifications().empty()) << "messages from the program notify nothing";
}

TEST_F(ComboTest, ChoosingPutsTheTextIntoTheEditWithoutEditNotifications) {
  HWND combo = Combo(CBS_DROPDOWN, {u"red", u"green"});
  HWND edit = Info(combo).hwndItem;
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Text(edit), u"green");
  EXPECT_EQ(Text(combo), u"green");
  DWORD start = 0, end = 0;
  SendMessageW(combo, CB_GETEDITSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
  SetWindowTextW(combo, u"blue");
  EXPECT_EQ(Text(edit), u"blue");
  EXPECT_EQ(Choice(combo), 1) << "the text does not choose";
  EXPECT_EQ(TakeNotifications(), std::vector<int>{}) << "no CBN_EDITCHANGE for the program's text";
}

TEST_F(ComboTest, TypingInTheEditNotifiesUpdateThenChange) {
  HWND combo = Combo(CBS_DROPDOWN, {u"red"});
  SetFocus(combo);
  Pump();
  EXPECT_EQ(GetFocus(), Info(combo).hwndItem) << "the edit takes the combo box's focus";
  EXPECT_EQ(TakeNotifications(), std::vector<int>{CBN_SETFOCUS});
  host::TypeText(u"ab");
  Pump();
  EXPECT_EQ(Text(combo), u"ab");
  const std::vector<int> expected = {CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE};
  EXPECT_EQ(TakeNotifications(), expected);
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(TakeNotifications(), std::vector<int>{CBN_KILLFOCUS});
}

// The field is the item height + 6; a drop-down kind keeps it whatever height it is
// given, which sizes the dropped list instead; -1 leaves the list as it was.
TEST_F(ComboTest, FieldHeightFollowsTheItemHeight) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {u"a"}, 200);
  ASSERT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), 23), CB_OKAY);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 23);
  RECT client{};
  GetClientRect(combo, &client);
  EXPECT_EQ(client.bottom, 29);
  const COMBOBOXINFO info = Info(combo);
  EXPECT_EQ(info.rcItem.bottom - info.rcItem.top, 23);
  RECT dropped{};
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped));
  const int droppedHeight = dropped.bottom - dropped.top;
  SetWindowPos(combo, nullptr, 0, 0, 150, -1, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(combo, &client);
  EXPECT_EQ(client.bottom, 29);
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, droppedHeight);
  SetWindowPos(combo, nullptr, 0, 0, 150, 129, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(combo, &client);
  EXPECT_EQ(client.bottom, 29);
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 129);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), 0), CB_ERR);
}

TEST_F(ComboTest, CreatedUsedAndDestroyedManyTimesLeavesNothing) {
  const size_t windows = host::LiveWindowCount();
  for (int i = 0; i < 100; ++i) {
    HWND combo = Combo(i % 3 == 0 ? CBS_DROPDOWNLIST : i % 3 == 1 ? CBS_DROPDOWN : CBS_SIMPLE,
                       {u"one", u"two"});
    SetFocus(combo);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    Press(VK_DOWN);
    Press(VK_RETURN);
    DestroyWindow(combo);
    Pump();
  }
  EXPECT_EQ(host::LiveWindowCount(), windows);
}

}  // namespace
}  // namespace talix::testing
