// Fixture of the list box tests: a visible parent that records the list's notifications
// and owner-draw requests (answering WM_MEASUREITEM with heights a test chooses and
// WM_COMPAREITEM by item data), on the virtual clock, leaving no window or GDI object.
#pragma once

#include <talix/host.h>
#include <talix/host_input.h>
#include <talix/host_windows.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/recording_parent.h"
#include <string>
#include <vector>

namespace talix::testing {

struct ListParent {
  std::vector<int> notifications;           // LBN_ codes in order
  std::vector<DRAWITEMSTRUCT> drawItems;
  std::vector<MEASUREITEMSTRUCT> measures;
  std::vector<ULONG_PTR> deleted;           // item data of WM_DELETEITEM
  std::vector<UINT> heights;                // WM_MEASUREITEM answers by itemID (else 20)
  int compares = 0;
};

inline ListParent& Record() {
  static ListParent record;
  return record;
}

inline LRESULT CALLBACK ListParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: Record().notifications.push_back(HIWORD(wParam)); return 0;
    case WM_DRAWITEM:
      Record().drawItems.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      Record().measures.push_back(*m);
      m->itemHeight = m->itemID < Record().heights.size() ? Record().heights[m->itemID] : 20;
      return TRUE;
    }
    case WM_DELETEITEM:
      Record().deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
      return TRUE;
    case WM_COMPAREITEM: {
      auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      ++Record().compares;
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr const char16_t* kListParentClass = u"TalixListParent";
constexpr int kListId = 42;

class ListBoxTest : public ParentWindowTest {
 protected:
  ListBoxTest() : ParentWindowTest({kListParentClass, ListParentProc, 300, 300}) {}
  void ResetRecord() override { Record() = ListParent{}; }

  void WarmUp() override {
    static bool done = false;
    if (done) return;
    done = true;
    for (int colour = 0; colour <= COLOR_MENUBAR; ++colour) GetSysColorBrush(colour);
    HWND top = CreateWindowExW(0, kListParentClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200,
                               nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100,
                                100, top, nullptr, nullptr, nullptr);
    for (int i = 0; i < 20; ++i) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(u"warm"));
    SetFocus(list);
    Pump();
    DestroyWindow(top);
    Pump();
  }

  // A list box child at 10, 10 of the given client size (no integral-height shrinking).
  HWND List(DWORD style, int cx = 150, int cy = 160) {
    HWND h = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | style,
                             10, 10, cx, cy, parent_, HMENU(intptr_t(kListId)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
  }
  static void Add(HWND list, std::initializer_list<const char16_t*> texts) {
    for (const char16_t* t : texts) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  static std::u16string Text(HWND list, int index) {
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, index, 0);
    if (n < 0) return u"<err>";
    std::u16string s(size_t(n) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    s.resize(size_t(n));
    return s;
  }
  static std::vector<std::u16string> Texts(HWND list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) out.push_back(Text(list, i));
    return out;
  }
  static std::vector<int> Selected(HWND list) {
    std::vector<int> out;
    for (int i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i)
      if (SendMessageW(list, LB_GETSEL, i, 0) > 0) out.push_back(i);
    return out;
  }
  // Clicks item `index` (fixed heights) with the given keys held.
  static void ClickItem(HWND list, int index, std::initializer_list<UINT> keys = {}) {
    RECT r;
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &pt);
    for (UINT k : keys) host::KeyDown(k);
    host::Click(pt.x, pt.y);
    for (UINT k : keys) host::KeyUp(k);
    Pump();
  }
  static void Press(UINT key, std::initializer_list<UINT> held = {}) {
    for (UINT k : held) host::KeyDown(k);
    host::KeyPress(key);
    for (UINT k : held) host::KeyUp(k);
    Pump();
  }
  static std::vector<int> TakeNotifications() {
    std::vector<int> out;
    out.swap(Record().notifications);
    return out;
  }
};

}  // namespace talix::testing
