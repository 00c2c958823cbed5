// Fixture of the combo box tests: a visible parent that records the combo box's
// notifications and owner-draw requests, on the virtual clock, leaving no window or GDI
// object behind; combo boxes of each kind with items, and input aimed at their parts.
#pragma once

#include <talix/host.h>
#include <talix/host_input.h>
#include <talix/host_windows.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/recording_parent.h"

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace talix::testing {

struct ComboParent {
  std::vector<int> notifications;  // CBN_ codes in order
  std::vector<std::pair<WPARAM, LPARAM>> commands;  // the WM_COMMAND parameters
  std::vector<DRAWITEMSTRUCT> drawItems;
  std::vector<MEASUREITEMSTRUCT> measures;
  UINT measuredHeight = 18;  // the answer to WM_MEASUREITEM
};

inline ComboParent& ComboRecord() {
  static ComboParent record;
  return record;
}

inline LRESULT CALLBACK ComboParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      ComboRecord().notifications.push_back(short(HIWORD(wParam)));
      ComboRecord().commands.push_back({wParam, lParam});
      return 0;
    case WM_DRAWITEM:
      ComboRecord().drawItems.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      ComboRecord().measures.push_back(*m);
      m->itemHeight = ComboRecord().measuredHeight;
      return TRUE;
    }
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr const char16_t* kComboParentClass = u"TalixComboParent";
constexpr int kComboId = 77;

class ComboTest : public ParentWindowTest {
 protected:
  ComboTest() : ParentWindowTest({kComboParentClass, ComboParentProc, 400, 300}) {}
  void ResetRecord() override { ComboRecord() = ComboParent{}; }

  // Makes the objects the system keeps for good (brushes, the edit's and list's first
  // use) before the test counts.
  void WarmUp() override {
    static bool done = false;
    if (done) return;
    done = true;
    for (int colour = 0; colour <= COLOR_MENUBAR; ++colour) GetSysColorBrush(colour);
    HWND top = CreateWindowExW(0, kComboParentClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                               nullptr, nullptr, nullptr, nullptr);
    for (DWORD kind : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
      HWND combo = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | kind, 0, 0, 100,
                                   100, top, nullptr, nullptr, nullptr);
      SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(u"warm"));
      SendMessageW(combo, CB_SETCURSEL, 0, 0);
      SetFocus(combo);
      SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
      Pump();
      SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    Pump();
    DestroyWindow(top);
    Pump();
  }

  // A combo box of `style` at (10, 10) of the parent, 150 wide, `cy` tall (the dropped
  // height for the drop-down kinds), holding `items`.
  HWND Combo(DWORD style, std::initializer_list<const char16_t*> items = {}, int cy = 120) {
    HWND h = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10,
                             10, 150, cy, parent_, HMENU(intptr_t(kComboId)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    for (const char16_t* t : items) SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    return h;
  }
  static COMBOBOXINFO Info(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(GetComboBoxInfo(combo, &info));
    return info;
  }
  static std::u16string ItemText(HWND combo, int index) {
    const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (n < 0) return u"<err>";
    std::u16string s(size_t(n) + 1, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    s.resize(size_t(n));
    return s;
  }
  static std::u16string Text(HWND hwnd) {
    std::u16string s(size_t(GetWindowTextLengthW(hwnd)) + 1, u'\0');
    s.resize(size_t(GetWindowTextW(hwnd, s.data(), int(s.size()))));
    return s;
  }
  static int Choice(HWND combo) { return int(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }
  static bool Dropped(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  // The screen centre of the combo box's button, and of its field.
  static POINT ButtonPoint(HWND combo) {
    const RECT r = Info(combo).rcButton;
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(combo, &pt);
    return pt;
  }
  static POINT FieldPoint(HWND combo) {
    const RECT r = Info(combo).rcItem;
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(combo, &pt);
    return pt;
  }
  // The screen centre of item `index` of the combo box's list.
  static POINT ItemPoint(HWND combo, int index) {
    HWND list = Info(combo).hwndList;
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &pt);
    return pt;
  }
  static void Click(POINT pt) {
    host::Click(pt.x, pt.y);
    Pump();
  }
  static void Press(UINT key, std::initializer_list<UINT> held = {}) { PressKey(key, held); }
  static std::vector<int> TakeNotifications() {
    std::vector<int> out;
    out.swap(ComboRecord().notifications);
    return out;
  }
};

}  // namespace talix::testing
