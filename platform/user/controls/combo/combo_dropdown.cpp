// Dropping the list down and closing it, and the mouse and keys of the combo box (see
// combo.h for what each does).
#include "platform/user/controls/combo/combo.h"

#include "platform/user/controls/combo/combo_data.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

POINT PointOf(LPARAM lParam) { return POINT{short(LOWORD(lParam)), short(HIWORD(lParam))}; }

bool Inside(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The list under the field, as wide as the combo box (or its dropped width); above the
// field when the screen has no room below.
void PlaceList(ComboData& cb) {
  RECT window{};
  GetWindowRect(cb.hwnd, &window);
  const int width = std::max<int>(cb.droppedWidth, window.right - window.left);
  int height = std::max(cb.droppedHeight, 2);
  const LRESULT count = SendMessageW(cb.list, LB_GETCOUNT, 0, 0);
  const LRESULT itemHeight = SendMessageW(cb.list, LB_GETITEMHEIGHT, 0, 0);
  if (count > 0 && itemHeight > 0 && !(GetWindowLongW(cb.hwnd, GWL_STYLE) & CBS_OWNERDRAWVARIABLE))
    height = int(std::min<LRESULT>(height, count * itemHeight + 2));  // no empty rows
  int top = window.bottom;
  if (top + height > GetSystemMetrics(SM_CYSCREEN) && window.top - height >= 0)
    top = window.top - height;
  SetWindowPos(cb.list, HWND_TOPMOST, window.left, top, width, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The list item under a point of the combo box's client area; -1 outside the items.
int ItemUnder(const ComboData& cb, POINT point) {
  MapWindowPoints(cb.hwnd, cb.list, &point, 1);
  RECT client{};
  GetClientRect(cb.list, &client);
  if (!Inside(client, point)) return -1;
  const LRESULT hit = SendMessageW(cb.list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  return HIWORD(hit) ? -1 : int(LOWORD(hit));
}

bool OverList(const ComboData& cb, POINT point) {
  MapWindowPoints(cb.hwnd, nullptr, &point, 1);
  RECT list{};
  GetWindowRect(cb.list, &list);
  return Inside(list, point);
}

void Highlight(ComboData& cb, int index) {
  if (index >= 0 && index != CurrentChoice(cb)) SendMessageW(cb.list, LB_SETCURSEL, index, 0);
}

void SetButtonDown(ComboData& cb, bool down) {
  if (cb.buttonDown == down) return;
  cb.buttonDown = down;
  RECT button = ButtonRect(cb);
  InvalidateRect(cb.hwnd, &button, FALSE);
}

// The item a key moves to from `from` in a list of `count` items; `from` itself when the
// key is no move.
int MoveFor(const ComboData& cb, WPARAM key, int from, int count) {
  const LRESULT itemHeight = SendMessageW(cb.list, LB_GETITEMHEIGHT, 0, 0);
  const int page = std::max(1, itemHeight > 0 ? cb.droppedHeight / int(itemHeight) - 1 : 1);
  switch (key) {
    case VK_UP: return std::max(from - 1, 0);
    case VK_DOWN: return std::min(from + 1, count - 1);
    case VK_HOME: return 0;
    case VK_END: return count - 1;
    case VK_PRIOR: return std::max(from - page, 0);
    case VK_NEXT: return std::min(from + page, count - 1);
  }
  return from;
}

bool MoveChoice(ComboData& cb, WPARAM key) {
  const int count = int(SendMessageW(cb.list, LB_GETCOUNT, 0, 0));
  if (count <= 0) return true;
  const int from = CurrentChoice(cb);
  const int to = MoveFor(cb, key, from < 0 ? (key == VK_UP || key == VK_PRIOR ? count : -1) : from,
                         count);
  if (to == from || to < 0) return true;
  if (cb.dropped) {
    SendMessageW(cb.list, LB_SETCURSEL, to, 0);
    return true;
  }
  SendMessageW(cb.list, LB_SETCURSEL, to, 0);
  ShowChoice(cb, to);
  NotifyCombo(cb, CBN_SELCHANGE);
  return true;
}

void MouseDown(ComboData& cb, POINT point) {
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  if (cb.dropped) {
    if (OverList(cb, point)) return;  // chosen when the button comes up over an item
    const bool onField = Inside(client, point) && point.y < FieldHeight(cb);
    CloseUp(cb, onField);
    return;
  }
  if (!Droppable(cb.hwnd)) return;
  const bool onButton = Inside(ButtonRect(cb), point);
  const bool onField = KindOf(cb.hwnd) == CBS_DROPDOWNLIST && Inside(client, point);
  if (!onButton && !onField) return;
  if (GetFocus() != cb.hwnd && GetFocus() != cb.edit) SetFocus(cb.hwnd);
  DropDown(cb);
}

void MouseUp(ComboData& cb, POINT point) {
  SetButtonDown(cb, false);
  if (!cb.dropped) return;
  const int item = ItemUnder(cb, point);
  if (item < 0) return;
  Highlight(cb, item);
  CloseUp(cb, true);
}

}  // namespace

void DropDown(ComboData& cb) {
  if (cb.dropped || !Droppable(cb.hwnd) || !cb.list) return;
  NotifyCombo(cb, CBN_DROPDOWN);
  if (!IsWindow(cb.hwnd) || cb.dropped) return;
  SyncListStyle(cb);
  cb.chosenAtDrop = CurrentChoice(cb);
  cb.dropped = true;
  SetButtonDown(cb, true);
  PlaceList(cb);
  // From the top, scrolled only as far as the choice needs to be seen.
  SendMessageW(cb.list, LB_SETTOPINDEX, 0, 0);
  if (cb.chosenAtDrop >= 0) SendMessageW(cb.list, LB_SETCURSEL, cb.chosenAtDrop, 0);
  SetCapture(cb.hwnd);
}

void CloseUp(ComboData& cb, bool accept) {
  if (!cb.dropped) return;
  cb.dropped = false;
  if (GetCapture() == cb.hwnd) ReleaseCapture();
  SetButtonDown(cb, false);
  const int before = cb.chosenAtDrop;
  if (!accept) SendMessageW(cb.list, LB_SETCURSEL, WPARAM(before), 0);
  NotifyCombo(cb, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  ShowWindow(cb.list, SW_HIDE);
  NotifyCombo(cb, CBN_CLOSEUP);
  const int now = CurrentChoice(cb);
  if (accept && now != before) {
    ShowChoice(cb, now);
    NotifyCombo(cb, CBN_SELCHANGE);
  } else if (accept && cb.edit) {
    ShowChoice(cb, now);
  }
}

bool ComboKey(ComboData& cb, WPARAM key) {
  const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  const bool droppable = Droppable(cb.hwnd);
  if (droppable && (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP)))) {
    if (cb.dropped) CloseUp(cb, true); else DropDown(cb);
    return true;
  }
  if (cb.dropped && key == VK_RETURN) return CloseUp(cb, true), true;
  if (cb.dropped && key == VK_ESCAPE) return CloseUp(cb, false), true;
  if (droppable && !cb.dropped && cb.extendedUI && key == VK_DOWN) return DropDown(cb), true;
  switch (key) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: return MoveChoice(cb, key);
    case VK_HOME: case VK_END: return cb.edit ? false : MoveChoice(cb, key);
  }
  return false;
}

bool ComboInput(ComboData& cb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: MouseDown(cb, PointOf(lParam)); return true;
    case WM_LBUTTONUP: MouseUp(cb, PointOf(lParam)); return true;
    case WM_MOUSEMOVE:
      if (cb.dropped) Highlight(cb, ItemUnder(cb, PointOf(lParam)));
      return true;
    case WM_MOUSEWHEEL:
      if (cb.dropped) *result = SendMessageW(cb.list, msg, wParam, lParam);
      else if (!cb.edit || GetFocus() == cb.edit)
        MoveChoice(cb, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
      return true;
    case WM_CAPTURECHANGED:
      if (cb.dropped && reinterpret_cast<HWND>(lParam) != cb.hwnd) CloseUp(cb, false);
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(cb, wParam)) return true;
      return msg == WM_KEYDOWN;
    case WM_CHAR:
      // Type-ahead in a drop-down list: the list finds the item.
      if (!cb.edit && wParam >= 0x20) {
        const int before = CurrentChoice(cb);
        SendMessageW(cb.list, WM_CHAR, wParam, lParam);
        if (!cb.dropped && CurrentChoice(cb) != before) {
          ShowChoice(cb, CurrentChoice(cb));
          NotifyCombo(cb, CBN_SELCHANGE);
        }
      }
      return true;
  }
  return false;
}

}  // namespace talix::user::controls
