// The user's hand on a list box: clicks and drags, double clicks, keys and type-ahead.
// Every change of the selection the user makes sends LBN_SELCHANGE (with LBS_NOTIFY).
//
// Mouse: a press selects the item under it (Single, Extended) or toggles it (Multiple);
// in Extended mode Shift extends from the anchor and Ctrl toggles. Dragging with the
// button down moves the selection (Single) or the extended range (Extended) along.
// Keys: arrows, Page Up/Down, Home and End move the caret; the selection follows it in
// Single mode and in Extended mode (Shift extends, Ctrl moves only the caret); in
// Multiple mode the caret moves alone and Space toggles its item.
#include "platform/user/controls/listbox_data.h"

#include "platform/user/controls/listbox.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

SelectionMode Mode(const ListBoxData& lb) { return ModeOf(Style(lb.hwnd)); }

// Moves the caret and repaints the items whose look changed.
void PlaceCaret(ListBoxData& lb, int index) {
  int old = lb.model.caret;
  lb.model.caret = index;
  InvalidateItem(lb, old);
  InvalidateItem(lb, index);
}

bool SelectOnlyOne(ListBoxData& lb, int index) {
  if (Mode(lb) == SelectionMode::Single) {
    int old = lb.model.Selected();
    if (old == index) return false;
    lb.model.SelectOnly(index);
    InvalidateItem(lb, old);
    return true;
  }
  bool changed = lb.model.SelectedCount() != 1 || !lb.model.Item(index).selected;
  if (changed) {
    lb.model.SelectRange(index, index, true, true);
    InvalidateAll(lb);
  }
  return changed;
}

bool ExtendTo(ListBoxData& lb, int index) {
  int anchor = lb.model.Valid(lb.model.anchor) ? lb.model.anchor : index;
  int lo = std::min(anchor, index), hi = std::max(anchor, index);
  bool already = lb.model.SelectedCount() == hi - lo + 1;
  for (int i = lo; already && i <= hi; ++i) already = lb.model.Item(i).selected;
  if (already) return false;
  lb.model.SelectRange(lo, hi, true, true);
  InvalidateAll(lb);
  return true;
}

int ItemUnder(const ListBoxData& lb, LPARAM lParam) {
  return ItemAt(lb, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

void Press(ListBoxData& lb, LPARAM lParam, bool doubleClick) {
  if (GetFocus() != lb.hwnd) SetFocus(lb.hwnd);
  int index = ItemUnder(lb, lParam);
  if (index < 0) return;
  SelectionMode mode = Mode(lb);
  CaretMove how = CaretMove::Select;
  if (mode == SelectionMode::Multiple) how = CaretMove::Toggle;
  if (mode == SelectionMode::Extended && KeyDown(VK_SHIFT)) how = CaretMove::Extend;
  else if (mode == SelectionMode::Extended && KeyDown(VK_CONTROL)) how = CaretMove::Toggle;
  if (MoveCaret(lb, index, how)) NotifyIfAsked(lb, LBN_SELCHANGE);
  if (doubleClick) NotifyIfAsked(lb, LBN_DBLCLK);
  if (mode == SelectionMode::Single || mode == SelectionMode::Extended) {
    lb.dragging = true;
    SetCapture(lb.hwnd);
  }
}

void Drag(ListBoxData& lb, LPARAM lParam) {
  if (!lb.dragging) return;
  // Above or below the items the neighbour outside the view is taken, which scrolls.
  int y = GET_Y_LPARAM(lParam);
  RECT client;
  GetClientRect(lb.hwnd, &client);
  int index = ItemAt(lb, POINT{0, std::clamp<int>(y, 0, client.bottom - 1)});
  if (index < 0) index = lb.model.Count() - 1;  // below the last item
  if (y < 0) index = std::max(lb.model.top - 1, 0);
  if (y >= client.bottom) index = std::min(index + 1, lb.model.Count() - 1);
  if (index < 0 || index == lb.model.caret) return;
  CaretMove how = Mode(lb) == SelectionMode::Extended ? CaretMove::Extend : CaretMove::Select;
  if (MoveCaret(lb, index, how)) NotifyIfAsked(lb, LBN_SELCHANGE);
}

// The caret's new place for a navigation key; -1 for other keys.
int KeyTarget(const ListBoxData& lb, WPARAM vk) {
  int count = lb.model.Count(), caret = std::max(lb.model.caret, 0);
  int page = std::max(1, FullyVisible(lb) - 1);
  switch (vk) {
    case VK_UP:
    case VK_LEFT: return std::max(caret - 1, 0);
    case VK_DOWN:
    case VK_RIGHT: return lb.model.caret < 0 ? 0 : std::min(caret + 1, count - 1);
    case VK_PRIOR: return std::max(caret - page, 0);
    case VK_NEXT: return std::min(caret + page, count - 1);
    case VK_HOME: return 0;
    case VK_END: return count - 1;
  }
  return -1;
}

CaretMove KeyMove(const ListBoxData& lb) {
  switch (Mode(lb)) {
    case SelectionMode::Multiple:
    case SelectionMode::None: return CaretMove::MoveOnly;
    case SelectionMode::Extended:
      if (KeyDown(VK_SHIFT)) return CaretMove::Extend;
      return KeyDown(VK_CONTROL) ? CaretMove::MoveOnly : CaretMove::Select;
    case SelectionMode::Single: break;
  }
  return CaretMove::Select;
}

// Asks an owner that wants the keys first (LBS_WANTKEYBOARDINPUT): -2 means it handled
// the key, -1 do the default, an index moves the caret there.
int AskOwner(const ListBoxData& lb, UINT msg, WPARAM key) {
  if (!(Style(lb.hwnd) & LBS_WANTKEYBOARDINPUT)) return -1;
  return int(SendMessageW(OwnerOf(lb.hwnd), msg, MAKEWPARAM(WORD(key), WORD(lb.model.caret)),
                          reinterpret_cast<LPARAM>(lb.hwnd)));
}

void GoTo(ListBoxData& lb, int index, CaretMove how) {
  if (!lb.model.Valid(index)) return;
  if (MoveCaret(lb, index, how)) NotifyIfAsked(lb, LBN_SELCHANGE);
}

void Key(ListBoxData& lb, WPARAM vk) {
  int asked = AskOwner(lb, WM_VKEYTOITEM, vk);
  if (asked == -2) return;
  if (asked >= 0) return GoTo(lb, asked, CaretMove::Select);
  if (lb.model.Count() == 0) return;
  if (vk == VK_SPACE && (Mode(lb) == SelectionMode::Multiple ||
                         (Mode(lb) == SelectionMode::Extended && KeyDown(VK_CONTROL))))
    return GoTo(lb, std::max(lb.model.caret, 0), CaretMove::Toggle);
  int target = KeyTarget(lb, vk);
  if (target >= 0) GoTo(lb, target, KeyMove(lb));
}

// Type-ahead (listbox.h).
void Char(ListBoxData& lb, WCHAR ch) {
  bool strings = HasStrings(Style(lb.hwnd));
  if (!strings) {
    int asked = AskOwner(lb, WM_CHARTOITEM, ch);
    if (asked >= 0) GoTo(lb, asked, CaretMove::Select);
    return;
  }
  if (ch < 0x20) return;
  DWORD now = GetTickCount();
  if (now - lb.lastTyped > kTypeAheadMs) lb.typed.clear();
  lb.lastTyped = now;
  lb.typed += ch;
  int after = lb.typed.size() == 1 ? lb.model.caret : lb.model.caret - 1;
  int found = FindItem(lb, after, lb.typed.c_str(), false);
  if (found >= 0)
    GoTo(lb, found, Mode(lb) == SelectionMode::Multiple ? CaretMove::MoveOnly : CaretMove::Select);
}

}  // namespace

bool MoveCaret(ListBoxData& lb, int index, CaretMove how) {
  if (!lb.model.Valid(index)) return false;
  bool changed = false;
  SelectionMode mode = Mode(lb);
  if (mode != SelectionMode::None) {
    switch (how) {
      case CaretMove::Select: changed = SelectOnlyOne(lb, index); break;
      case CaretMove::Extend: changed = ExtendTo(lb, index); break;
      case CaretMove::Toggle:
        lb.model.SetSelected(index, !lb.model.Item(index).selected);
        InvalidateItem(lb, index);
        changed = true;
        break;
      case CaretMove::MoveOnly: break;
    }
  }
  if (how != CaretMove::Extend) lb.model.anchor = index;
  PlaceCaret(lb, index);
  EnsureVisible(lb, index);
  return changed;
}

bool ListBoxInput(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_LBUTTONDOWN: Press(lb, lParam, false); return true;
    case WM_LBUTTONDBLCLK: Press(lb, lParam, true); return true;
    case WM_MOUSEMOVE: Drag(lb, lParam); return true;
    case WM_LBUTTONUP:
      if (lb.dragging) ReleaseCapture();
      return true;
    case WM_CAPTURECHANGED: lb.dragging = false; return true;
    case WM_KEYDOWN: Key(lb, wParam); return true;
    case WM_CHAR: Char(lb, WCHAR(wParam)); return true;
  }
  return false;
}

}  // namespace talix::user::controls
