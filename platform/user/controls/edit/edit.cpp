// The "Edit" window procedure: creation, focus and caret, mouse capture, scrolling the
// caret into view, and the notifications after a change.
#include "platform/user/controls/edit/edit.h"

#include "platform/user/controls/control_draw.h"
#include "platform/user/controls/edit/edit_state.h"

#include <algorithm>

namespace talix::user::controls {
namespace edit {

EditState* StateOf(HWND hwnd) {
  return reinterpret_cast<EditState*>(GetWindowLongPtrW(hwnd, kEditStateOffset));
}

void Notify(EditState& s, WORD code) { NotifyParent(s.hwnd, code); }

void UpdateCaret(EditState& s) {
  if (!s.focused) return;
  POINT pt = PosToPoint(s, s.model.Caret());
  SetCaretPos(pt.x, pt.y);
}

namespace {

// Whether the caret's row is above or below the rows shown; moves them so it is shown.
bool ScrollVertically(EditState& s, size_t row) {
  size_t visible = VisibleRows(s);
  size_t first = s.firstRow;
  if (row < first) first = row;
  if (row >= first + visible) first = row - visible + 1;
  if (first == s.firstRow) return false;
  s.firstRow = first;
  return true;
}

bool ScrollHorizontally(EditState& s, size_t pos) {
  if (s.WordWrap()) return false;
  RECT fr = FormatRect(s);
  int width = std::max<int>(1, fr.right - fr.left);
  int x = CaretX(s, RowAt(s, RowOf(s, pos)), pos);
  int offset = s.xOffset;
  if (x < fr.left) offset = std::max(0, offset - (fr.left - x) - width / 4);
  if (x > fr.right) offset += x - fr.right + width / 4;  // a caret on the right edge is in view
  if (offset == s.xOffset) return false;
  s.xOffset = offset;
  return true;
}

}  // namespace

void ScrollCaretIntoView(EditState& s) {
  size_t caret = s.model.Caret();
  bool moved = s.Multiline() && ScrollVertically(s, RowOf(s, caret));
  moved = ScrollHorizontally(s, caret) || moved;
  if (moved) InvalidateRect(s.hwnd, nullptr, TRUE);
}

void InvalidateRowsFrom(EditState& s, size_t row, bool toEnd) {
  RECT client;
  GetClientRect(s.hwnd, &client);
  if (s.Multiline()) {
    int top = FormatRect(s).top + (int(row) - int(s.firstRow)) * s.lineHeight;
    client.top = std::max<LONG>(client.top, top);
    if (!toEnd) client.bottom = std::min<LONG>(client.bottom, top + s.lineHeight);
  }
  if (client.bottom > client.top) InvalidateRect(s.hwnd, &client, TRUE);
}

void TextChanged(EditState& s, size_t firstChangedRow, bool rowsShifted) {
  s.modified = true;
  InvalidateLayout(s);
  ScrollCaretIntoView(s);
  InvalidateRowsFrom(s, firstChangedRow, rowsShifted || s.WordWrap());
  Notify(s, EN_UPDATE);
  UpdateWindow(s.hwnd);
  UpdateCaret(s);
  Notify(s, EN_CHANGE);
}

}  // namespace edit

namespace {

using edit::EditState;

LRESULT Create(HWND hwnd, const CREATESTRUCTW* cs) {
  auto* s = new EditState;
  s->hwnd = hwnd;
  SetWindowLongPtrW(hwnd, kEditStateOffset, reinterpret_cast<LONG_PTR>(s));
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->model.SetText(cs->lpszName);
  if (s->Style() & ES_PASSWORD) s->passwordChar = u'*';
  edit::UpdateMetrics(*s);
  return TRUE;
}

void Destroy(HWND hwnd, EditState* s) {
  SetWindowLongPtrW(hwnd, kEditStateOffset, 0);
  delete s;
}

void SetFocusState(EditState& s, bool focused) {
  s.focused = focused;
  if (focused) {
    CreateCaret(s.hwnd, nullptr, 1, s.lineHeight);
    edit::UpdateCaret(s);
    ShowCaret(s.hwnd);
  } else {
    DestroyCaret();
  }
  if (s.model.HasSelection() && !(s.Style() & ES_NOHIDESEL)) InvalidateRect(s.hwnd, nullptr, TRUE);
  edit::Notify(s, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void Paint(EditState& s) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(s.hwnd, &ps);
  if (hdc) edit::Paint(s, hdc);
  EndPaint(s.hwnd, &ps);
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Mouse, focus, painting and layout; false for messages left to the others.
bool WindowMessage(EditState& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_PAINT: Paint(s); return true;
    case WM_PRINTCLIENT: edit::Paint(s, reinterpret_cast<HDC>(wParam)); return true;
    case WM_ERASEBKGND: *result = 1; return true;  // the paint fills the background
    case WM_SETFOCUS: SetFocusState(s, true); return true;
    case WM_KILLFOCUS: SetFocusState(s, false); return true;
    case WM_GETDLGCODE:
      *result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
                (s.Multiline() ? DLGC_WANTALLKEYS : 0);
      return true;
    case WM_KEYDOWN: *result = edit::KeyDown(s, UINT(wParam)) ? 0 : 1; return true;
    case WM_CHAR: edit::Char(s, WCHAR(wParam)); return true;
    case WM_LBUTTONDOWN:
      if (GetFocus() != s.hwnd) SetFocus(s.hwnd);
      SetCapture(s.hwnd);
      edit::MouseDown(s, PointOf(lParam), (wParam & MK_SHIFT) != 0);
      return true;
    case WM_MOUSEMOVE:
      if (s.selecting) edit::MouseMove(s, PointOf(lParam));
      return true;
    case WM_LBUTTONUP:
      if (s.selecting && GetCapture() == s.hwnd) ReleaseCapture();
      s.selecting = false;
      return true;
    case WM_CAPTURECHANGED: s.selecting = false; return true;
    case WM_LBUTTONDBLCLK: edit::DoubleClick(s, PointOf(lParam)); return true;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wParam);
      edit::UpdateMetrics(s);
      if (s.focused) SetFocusState(s, true);  // a caret of the new height
      if (LOWORD(lParam)) InvalidateRect(s.hwnd, nullptr, TRUE);
      return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(s.font); return true;
    case WM_SIZE:
    case WM_ENABLE:
      edit::InvalidateLayout(s);
      InvalidateRect(s.hwnd, nullptr, TRUE);
      return true;
  }
  return false;
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    Create(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  EditState* s = edit::StateOf(hwnd);
  if (!s) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    Destroy(hwnd, s);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (msg == WM_STYLECHANGED) {
    edit::InvalidateLayout(*s);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  LRESULT result = 0;
  if (WindowMessage(*s, msg, wParam, lParam, &result) ||
      edit::EditMessage(*s, msg, wParam, lParam, &result))
    return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::user::controls
