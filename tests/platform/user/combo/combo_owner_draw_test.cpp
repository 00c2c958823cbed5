// Owner-drawn combo boxes: the field and the list items drawn by the parent as the combo
// box's (ODT_COMBOBOX, its id, hwndItem = the combo box), owner draw switched on after
// creation, the heights measured at creation, and the list's requests seen first by the
// combo box itself.
#include "combo_fixture.h"

#include <algorithm>

namespace talix::testing {
namespace {

std::vector<DRAWITEMSTRUCT> TakeDrawItems() {
  std::vector<DRAWITEMSTRUCT> out;
  out.swap(ComboRecord().drawItems);
  return out;
}

TEST_F(ComboTest, OwnerDrawSwitchedOnAfterCreationDrawsFieldAndItemsThroughTheParent) {
  HWND combo = Combo(CBS_DROPDOWNLIST, {u"one", u"two", u"three"});
  SetWindowLongW(combo, GWL_STYLE,
                 GetWindowLongW(combo, GWL_STYLE) | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  InvalidateRect(combo, nullptr, TRUE);
  Pump();
  auto draws = TakeDrawItems();
  ASSERT_EQ(draws.size(), 1u) << "the field";
  EXPECT_EQ(draws[0].CtlType, UINT(ODT_COMBOBOX));
  EXPECT_EQ(draws[0].CtlID, UINT(kComboId));
  EXPECT_EQ(draws[0].hwndItem, combo);
  EXPECT_EQ(draws[0].itemID, UINT(-1)) << "nothing chosen yet";
  EXPECT_TRUE(draws[0].itemState & ODS_COMBOBOXEDIT);
  const RECT field = Info(combo).rcItem;
  EXPECT_EQ(draws[0].rcItem.left, field.left);
  EXPECT_EQ(draws[0].rcItem.bottom, field.bottom);

  SetFocus(combo);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  Pump();
  draws = TakeDrawItems();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().itemID, 1u);
  EXPECT_TRUE(draws.back().itemState & ODS_SELECTED) << "the focused field is selected";

  Press(VK_F4);
  draws = TakeDrawItems();
  std::vector<UINT> items;
  for (const DRAWITEMSTRUCT& d : draws) {
    if (d.itemState & ODS_COMBOBOXEDIT) continue;
    EXPECT_EQ(d.CtlType, UINT(ODT_COMBOBOX));
    EXPECT_EQ(d.CtlID, UINT(kComboId));
    EXPECT_EQ(d.hwndItem, combo);
    items.push_back(d.itemID);
    if (d.itemID == 1) {
      EXPECT_TRUE(d.itemState & ODS_SELECTED);
    }
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  EXPECT_EQ(items, (std::vector<UINT>{0, 1, 2})) << "every shown item is drawn";
}

TEST_F(ComboTest, OwnerDrawnFromCreationMeasuresFieldAndItems) {
  ComboRecord().measuredHeight = 21;
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  const auto measures = ComboRecord().measures;
  ASSERT_GE(measures.size(), 2u);
  bool field = false, item = false;
  for (const MEASUREITEMSTRUCT& m : measures) {
    EXPECT_EQ(m.CtlType, UINT(ODT_COMBOBOX));
    EXPECT_EQ(m.CtlID, UINT(kComboId));
    field = field || m.itemID == UINT(-1);
    item = item || m.itemID == 0;
  }
  EXPECT_TRUE(field);
  EXPECT_TRUE(item);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), 21);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 21);
  RECT client{};
  GetClientRect(combo, &client);
  EXPECT_EQ(client.bottom, 27);
}

// A subclass of the combo box (as a skinned control makes) sees the list's requests with
// the list's id before the combo box passes them on.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC g_comboProc = nullptr;
std::vector<std::pair<WPARAM, UINT>> g_seen;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) g_seen.push_back({wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType});
  return CallWindowProcW(g_comboProc, hwnd, msg, wParam, lParam);
}

TEST_F(ComboTest, TheListsRequestsReachTheComboBoxFirst) {
  for (DWORD kind : {CBS_SIMPLE, CBS_DROPDOWNLIST}) {
    HWND combo = Combo(kind | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {u"one"});
    g_seen.clear();
    g_comboProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    InvalidateRect(Info(combo).hwndList, nullptr, TRUE);
    Pump();
    bool listItem = false;
    for (const auto& [wParam, type] : g_seen)
      if (type == ODT_LISTBOX) {
        listItem = true;
        EXPECT_EQ(wParam, WPARAM(GetWindowLongPtrW(Info(combo).hwndList, GWLP_ID)));
      }
    EXPECT_TRUE(listItem) << kind;
    EXPECT_EQ(ComboRecord().drawItems.empty(), false) << "then the parent draws them";
    for (const DRAWITEMSTRUCT& d : ComboRecord().drawItems) EXPECT_EQ(d.CtlType, UINT(ODT_COMBOBOX));
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SetWindowLongPtrW(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_comboProc));
    DestroyWindow(combo);
    Pump();
    ComboRecord().drawItems.clear();
  }
}

}  // namespace
}  // namespace talix::testing
