// Fixture of the list view tests: a visible parent that records what the list says
// (WM_NOTIFY codes with their item, sub-item and states, custom-draw stages, WM_DRAWITEM,
// WM_MEASUREITEM) and answers as a test asks, on the virtual clock, leaving no window or
// GDI object.
#pragma once

#include <talix/host.h>
#include <talix/host_input.h>
#include <talix/host_windows.h>
#include <win/commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/recording_parent.h"
#include <functional>
#include <string>
#include <vector>

namespace talix::testing {

struct Heard {
  UINT code;
  int item = -1;
  int subItem = 0;
  UINT newState = 0, oldState = 0;
  bool operator==(const Heard& o) const {
    return code == o.code && item == o.item && subItem == o.subItem && newState == o.newState &&
           oldState == o.oldState;
  }
};

inline std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << "{code " << int(h.code) << " item " << h.item << " sub " << h.subItem << " new " << h.newState
            << " old " << h.oldState << "}";
}

struct ListViewParent {
  std::vector<Heard> heard;              // LVN_ and NM_ codes of the list, in order
  std::vector<NMLVCUSTOMDRAW> stages;    // NM_CUSTOMDRAW records, in order
  std::vector<DRAWITEMSTRUCT> drawItems;
  std::vector<MEASUREITEMSTRUCT> measures;
  std::vector<UINT> headerCodes;         // HDN_ codes from the list's header
  UINT rowHeight = 0;                    // WM_MEASUREITEM answer (0: leave it)
  bool refuseChanging = false;           // answer LVN_ITEMCHANGING with TRUE
  bool refuseTrack = false;              // answer HDN_BEGINTRACKW and HDN_DIVIDERDBLCLICKW with TRUE
  std::function<LRESULT(NMLVCUSTOMDRAW&)> customDraw;  // else CDRF_DODEFAULT
};

inline ListViewParent& Record() {
  static ListViewParent record;
  return record;
}

inline LRESULT ParentNotify(NMHDR* hdr) {
  ListViewParent& r = Record();
  bool fromHeader = hdr->code <= HDN_FIRST && hdr->code > HDN_FIRST - 100;
  if (fromHeader) {
    r.headerCodes.push_back(hdr->code);
    return (hdr->code == HDN_BEGINTRACKW || hdr->code == HDN_DIVIDERDBLCLICKW) && r.refuseTrack;
  }
  if (hdr->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    r.stages.push_back(*cd);
    return r.customDraw ? r.customDraw(*cd) : CDRF_DODEFAULT;
  }
  auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
  bool itemRecord = hdr->code != NM_SETFOCUS && hdr->code != NM_KILLFOCUS && hdr->code != NM_RETURN &&
                    hdr->code != LVN_KEYDOWN;
  Heard h{hdr->code};
  if (itemRecord) h = Heard{hdr->code, nm->iItem, nm->iSubItem, nm->uNewState, nm->uOldState};
  if (hdr->code == LVN_KEYDOWN) h.item = reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey;
  r.heard.push_back(h);
  return hdr->code == LVN_ITEMCHANGING && r.refuseChanging;
}

inline LRESULT CALLBACK ListViewParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NOTIFY: return ParentNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_DRAWITEM:
      Record().drawItems.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      Record().measures.push_back(*m);
      if (Record().rowHeight) m->itemHeight = Record().rowHeight;
      return TRUE;
    }
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

constexpr const char16_t* kListViewParentClass = u"TalixListViewParent";
// Space left and right of a cell's text, in pixels.
constexpr int kCellPaddingForTests = 6;
constexpr int kListViewId = 43;

class ListViewTest : public ParentWindowTest {
 protected:
  ListViewTest() : ParentWindowTest({kListViewParentClass, ListViewParentProc, 400, 300}) {}
  void ResetRecord() override { Record() = ListViewParent{}; }

  // Makes the objects the system keeps once made (colour brushes, the default font's
  // glyphs, the scroll bars' pieces) before the counts are taken.
  void WarmUp() override {
    static bool done = false;
    if (done) return;
    done = true;
    for (int colour = 0; colour <= COLOR_MENUBAR; ++colour) GetSysColorBrush(colour);
    for (int i = WHITE_BRUSH; i <= DEFAULT_GUI_FONT; ++i) GetStockObject(i);
    HWND top = CreateWindowExW(0, kListViewParentClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                               nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 150, 100, top,
                                nullptr, nullptr, nullptr);
    Column(list, 0, u"warm", 100);
    for (int i = 0; i < 30; ++i) AddRow(list, u"warm");
    SetFocus(list);
    Pump();
    DestroyWindow(top);
    Pump();
  }

  // A report list view child at 10, 10 of the given size.
  HWND List(DWORD style, int cx = 300, int cy = 200, DWORD exStyle = 0) {
    HWND h = CreateWindowExW(exStyle, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, parent_,
                             HMENU(intptr_t(kListViewId)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
  }
  static int Column(HWND list, int index, const char16_t* title, int width) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<LPWSTR>(title);
    c.cx = width;
    return int(SendMessageW(list, LVM_INSERTCOLUMNW, index, LPARAM(&c)));
  }
  static int AddRow(HWND list, const char16_t* text, LPARAM lParam = 0, int at = 0x7FFFFFFF, int image = -1) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = at;
    item.pszText = const_cast<LPWSTR>(text);
    item.lParam = lParam;
    item.iImage = image;
    return int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
  }
  static void SetSubText(HWND list, int index, int subItem, const char16_t* text) {
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, LVM_SETITEMTEXTW, index, LPARAM(&item));
  }
  static std::u16string Text(HWND list, int index, int subItem = 0) {
    WCHAR buffer[64] = {};
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, index, LPARAM(&item));
    return buffer;
  }
  static std::vector<std::u16string> Texts(HWND list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++i) out.push_back(Text(list, i));
    return out;
  }
  static std::vector<int> Selected(HWND list) {
    std::vector<int> out;
    for (int i = -1; (i = int(SendMessageW(list, LVM_GETNEXTITEM, i, LVNI_SELECTED))) >= 0;) out.push_back(i);
    return out;
  }
  static int Focused(HWND list) { return int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED)); }
  static void SetState(HWND list, int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(index), LPARAM(&item));
  }
  static RECT ItemRect(HWND list, int index, int portion = LVIR_BOUNDS) {
    RECT r{portion, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, index, LPARAM(&r));
    return r;
  }
  // Clicks the middle of row `index`'s label (client x `x` when given) with keys held.
  static void ClickRow(HWND list, int index, const std::vector<UINT>& keys = {}, int x = -1) {
    RECT r = ItemRect(list, index, LVIR_LABEL);
    POINT pt{x >= 0 ? x : (r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &pt);
    for (UINT k : keys) host::KeyDown(k);
    host::Click(pt.x, pt.y);
    for (UINT k : keys) host::KeyUp(k);
    Pump();
  }
  static void Press(UINT key, const std::vector<UINT>& held = {}) {
    for (UINT k : held) host::KeyDown(k);
    host::KeyPress(key);
    for (UINT k : held) host::KeyUp(k);
    Pump();
  }
  static std::vector<Heard> TakeHeard() {
    std::vector<Heard> out;
    out.swap(Record().heard);
    return out;
  }
};

}  // namespace talix::testing
