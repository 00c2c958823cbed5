// The mouse and the keyboard on the list view: selection, the focused row, activation,
// type-ahead, scrolling, and the notifications that tell the parent.
//
// A plain click or arrow key selects only the row it reaches, which takes the focus and
// becomes the selection mark. In a multiple-selection list Ctrl with a click toggles the
// row; Ctrl with an arrow moves the focus alone (Space then toggles); Shift selects the
// rows from the mark to the row reached.
#include "platform/comctl/listview/listview.h"
#include "platform/comctl/listview/listview_state.h"

#include <win/wstr.h>

#include <algorithm>

namespace talix::comctl::listview {
namespace {

bool Held(int key) { return GetKeyState(key) < 0; }
bool Multiple(const ListViewState& lv) { return !(Style(lv) & LVS_SINGLESEL); }
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void Focus(ListViewState& lv, int index) { SetState(lv, index, LVIS_FOCUSED, LVIS_FOCUSED); }

void SelectOnly(ListViewState& lv, int index) {
  ClearSelection(lv, index);
  SetState(lv, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  lv.mark = index;
}

void SelectRange(ListViewState& lv, int to, bool keepOthers) {
  int from = lv.rows.Valid(lv.mark) ? lv.mark : to;
  int low = std::min(from, to), high = std::max(from, to);
  if (!keepOthers) {
    std::vector<int> outside;
    lv.rows.ForEach(0, [&](int i, Row& row) {
      if ((row.state & LVIS_SELECTED) && (i < low || i > high)) outside.push_back(i);
      return true;
    });
    for (int i : outside) SetState(lv, i, 0, LVIS_SELECTED);
  }
  for (int i = low; i <= high; ++i) SetState(lv, i, LVIS_SELECTED, LVIS_SELECTED);
  Focus(lv, to);
}

// Moves to row `index` as a click or a key does with the modifier keys held now.
void Reach(ListViewState& lv, int index, bool toggleWithCtrl) {
  if (!lv.rows.Valid(index)) return;
  bool ctrl = Held(VK_CONTROL) && Multiple(lv), shift = Held(VK_SHIFT) && Multiple(lv);
  if (shift) {
    SelectRange(lv, index, ctrl);
  } else if (ctrl && toggleWithCtrl) {
    bool on = !(lv.rows.At(index).state & LVIS_SELECTED);
    SetState(lv, index, (on ? LVIS_SELECTED : 0) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    lv.mark = index;
  } else if (ctrl) {
    Focus(lv, index);
  } else {
    SelectOnly(lv, index);
  }
  EnsureVisible(lv, index);
}

LVHITTESTINFO Hit(const ListViewState& lv, LPARAM lParam) {
  LVHITTESTINFO info{};
  info.pt = PointOf(lParam);
  HitTest(lv, info, true);
  // A click in another column selects the row only when whole rows are selected.
  if (info.iItem >= 0 && info.iSubItem != SubItemOf(lv, 0) && !(lv.exStyle & LVS_EX_FULLROWSELECT))
    info.iItem = -1;
  return info;
}

void ButtonDown(ListViewState& lv, LPARAM lParam, bool right) {
  if (GetFocus() != lv.hwnd) SetFocus(lv.hwnd);
  LVHITTESTINFO hit = Hit(lv, lParam);
  if (hit.iItem < 0) {
    if (!Held(VK_CONTROL) && !Held(VK_SHIFT)) ClearSelection(lv, -1);
  } else if (!right || !(lv.rows.At(hit.iItem).state & LVIS_SELECTED)) {
    Reach(lv, hit.iItem, true);
  } else {
    Focus(lv, hit.iItem);
  }
  (right ? lv.rightPressed : lv.pressed) = true;
  lv.pressHit = hit;
  SetCapture(lv.hwnd);
}

void ButtonUp(ListViewState& lv, bool right) {
  bool& pressed = right ? lv.rightPressed : lv.pressed;
  if (!pressed) return;
  pressed = false;
  if (GetCapture() == lv.hwnd) ReleaseCapture();
  const LVHITTESTINFO& hit = lv.pressHit;
  NotifyItem(lv, right ? NM_RCLICK : NM_CLICK, hit.iItem, hit.iSubItem, 0, 0, 0, 0, hit.pt);
}

void DoubleClick(ListViewState& lv, LPARAM lParam) {
  LVHITTESTINFO hit = Hit(lv, lParam);
  NotifyItem(lv, NM_DBLCLK, hit.iItem, hit.iSubItem, 0, 0, 0, 0, hit.pt);
  if (hit.iItem >= 0) NotifyItem(lv, LVN_ITEMACTIVATE, hit.iItem, hit.iSubItem, 0, 0, 0, 0, hit.pt);
}

int KeyTarget(const ListViewState& lv, UINT key) {
  int count = lv.rows.Count(), at = lv.focused, page = std::max(1, RowsPerPage(lv));
  switch (key) {
    case VK_UP: return at < 0 ? 0 : std::max(0, at - 1);
    case VK_DOWN: return at < 0 ? 0 : std::min(count - 1, at + 1);
    case VK_HOME: return 0;
    case VK_END: return count - 1;
    case VK_PRIOR: return at < 0 ? 0 : std::max(0, at == lv.top ? at - page + 1 : lv.top);
    case VK_NEXT: {
      int bottom = lv.top + page - 1;
      return at < 0 ? 0 : std::min(count - 1, at == bottom ? at + page - 1 : bottom);
    }
  }
  return -1;
}

void KeyDown(ListViewState& lv, UINT key) {
  NMLVKEYDOWN nm{};
  nm.wVKey = WORD(key);
  Notify(lv, LVN_KEYDOWN, &nm.hdr);
  if (!lv.rows.Count()) return;
  int target = KeyTarget(lv, key);
  if (target >= 0) {
    Reach(lv, target, false);
  } else if (key == VK_SPACE && lv.rows.Valid(lv.focused)) {
    if (Held(VK_CONTROL) && Multiple(lv)) Reach(lv, lv.focused, true);
    else if (!Held(VK_SHIFT)) SelectOnly(lv, lv.focused);
  } else if (key == VK_RETURN) {
    NMHDR hdr{};
    Notify(lv, NM_RETURN, &hdr);
    if (lv.selectedCount > 0) NotifyItem(lv, LVN_ITEMACTIVATE, lv.focused);
  } else if (key == VK_LEFT || key == VK_RIGHT) {
    SetScrollX(lv, lv.scrollX + (key == VK_LEFT ? -16 : 16));
  }
}

// Characters typed within kTypeAheadMs of each other form a prefix; the focus goes to the
// next row (after the focused one for a new prefix, from it for a longer one) whose text
// starts with it, ignoring case, wrapping at the end.
void TypeAhead(ListViewState& lv, WCHAR ch) {
  if (ch < u' ' || !lv.rows.Count()) return;
  DWORD now = GetTickCount();
  bool longer = !lv.typed.empty() && now - lv.lastTyped < kTypeAheadMs;
  lv.typed = longer ? lv.typed + ch : std::u16string(1, ch);
  lv.lastTyped = now;
  LVFINDINFOW find{LVFI_PARTIAL | LVFI_WRAP, lv.typed.c_str(), 0, {}, 0};
  int start = lv.focused < 0 ? -1 : longer ? lv.focused - 1 : lv.focused;
  int found = FindItem(lv, start, find);
  if (found >= 0) {
    SelectOnly(lv, found);
    EnsureVisible(lv, found);
  }
}

}  // namespace

bool InputMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
  switch (msg) {
    case WM_LBUTTONDOWN: ButtonDown(lv, lParam, false); return true;
    case WM_RBUTTONDOWN: ButtonDown(lv, lParam, true); return true;
    case WM_LBUTTONUP: ButtonUp(lv, false); return true;
    case WM_RBUTTONUP: ButtonUp(lv, true); return true;
    case WM_LBUTTONDBLCLK: DoubleClick(lv, lParam); return true;
    case WM_CAPTURECHANGED: lv.pressed = lv.rightPressed = false; return true;
    case WM_KEYDOWN: KeyDown(lv, UINT(wParam)); return true;
    case WM_CHAR: TypeAhead(lv, WCHAR(wParam)); return true;
    case WM_VSCROLL: OnScroll(lv, SB_VERT, LOWORD(wParam)); return true;
    case WM_HSCROLL: OnScroll(lv, SB_HORZ, LOWORD(wParam)); return true;
    case WM_MOUSEWHEEL: OnWheel(lv, GET_WHEEL_DELTA_WPARAM(wParam)); return true;
  }
  return false;
}

}  // namespace talix::comctl::listview
