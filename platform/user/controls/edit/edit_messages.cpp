// WM_GETTEXT/WM_SETTEXT, the EM_ messages and the editing commands.
#include "platform/user/controls/edit/edit_state.h"

#include <algorithm>
#include <cstring>

namespace talix::user::controls::edit {
namespace {

constexpr size_t kNoLimit = 0x7FFFFFFE;

LRESULT GetText(EditState& s, WPARAM size, LPWSTR buffer) {
  if (!size || !buffer) return 0;
  std::u16string text = s.model.Text(0, std::min<size_t>(s.model.Length(), size - 1));
  std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
  buffer[text.size()] = 0;
  return LRESULT(text.size());
}

LRESULT SetText(EditState& s, LPCWSTR text) {
  s.model.SetText(text ? std::u16string_view(text) : std::u16string_view());
  s.modified = false;
  s.firstRow = 0;
  s.xOffset = 0;
  InvalidateLayout(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  UpdateCaret(s);
  Notify(s, EN_UPDATE);
  UpdateWindow(s.hwnd);
  if (!s.Multiline()) Notify(s, EN_CHANGE);  // as documented: not for multi-line edits
  return TRUE;
}

LRESULT GetSel(EditState& s, DWORD* start, DWORD* end) {
  size_t from = s.model.SelectionStart(), to = s.model.SelectionEnd();
  if (start) *start = DWORD(from);
  if (end) *end = DWORD(to);
  return from > 0xFFFF || to > 0xFFFF ? -1 : MAKELRESULT(from, to);
}

void SetSel(EditState& s, WPARAM start, LPARAM end) {
  if (int(start) == -1) {
    SetSelection(s, s.model.Caret(), s.model.Caret());
    return;
  }
  size_t to = int(end) == -1 ? s.model.Length() : size_t(end);
  SetSelection(s, size_t(start), to);
}

// The row of `pos`, or with -1 the row of the caret.
size_t RowOfArgument(EditState& s, WPARAM pos) {
  return RowOf(s, int(pos) == -1 ? s.model.SelectionStart() : size_t(pos));
}

LRESULT GetLine(EditState& s, WPARAM line, LPWSTR buffer) {
  if (!buffer) return 0;
  size_t room = *reinterpret_cast<const WORD*>(buffer);
  if (line >= RowCount(s)) return 0;
  Row row = RowAt(s, s.Multiline() ? size_t(line) : 0);
  std::u16string text = s.model.Text(row.start, row.end).substr(0, room);
  std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
  if (text.size() < room) buffer[text.size()] = 0;
  return LRESULT(text.size());
}

LRESULT LineLength(EditState& s, WPARAM pos) {
  if (int(pos) != -1) {
    Row row = RowAt(s, RowOf(s, size_t(pos)));
    return LRESULT(row.end - row.start);
  }
  Row first = RowAt(s, RowOf(s, s.model.SelectionStart()));
  Row last = RowAt(s, RowOf(s, s.model.SelectionEnd()));
  return LRESULT((s.model.SelectionStart() - first.start) + (last.end - std::min(last.end, s.model.SelectionEnd())));
}

void SetMargins(EditState& s, WPARAM flags, LPARAM margins) {
  int left = LOWORD(margins), right = HIWORD(margins);
  if (LOWORD(margins) == EC_USEFONTINFO || HIWORD(margins) == EC_USEFONTINFO) {
    int font = s.lineHeight / 4;  // a quarter of the line height, as a font-sized margin
    if (LOWORD(margins) == EC_USEFONTINFO) left = font;
    if (HIWORD(margins) == EC_USEFONTINFO) right = font;
  }
  if (flags & EC_LEFTMARGIN) s.leftMargin = left;
  if (flags & EC_RIGHTMARGIN) s.rightMargin = right;
  InvalidateLayout(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  UpdateCaret(s);
}

void SetStyleBit(EditState& s, LONG bit, bool on) {
  LONG style = s.Style();
  SetWindowLongW(s.hwnd, GWL_STYLE, on ? style | bit : style & ~bit);
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

LRESULT PosFromChar(EditState& s, WPARAM index) {
  if (index >= s.model.Length()) return -1;
  POINT pt = PosToPoint(s, size_t(index));
  return MAKELRESULT(WORD(pt.x), WORD(pt.y));
}

LRESULT CharFromPos(EditState& s, LPARAM lParam) {
  size_t pos = PointToPos(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return MAKELRESULT(WORD(pos), WORD(RowOf(s, pos)));
}

LRESULT FirstVisible(EditState& s) {
  if (s.Multiline()) return LRESULT(s.firstRow);
  return LRESULT(PosFromX(s, RowAt(s, 0), FormatRect(s).left));
}

bool LineScroll(EditState& s, long columns, long rows) {
  if (!s.Multiline()) return false;
  long last = long(RowCount(s)) - 1;
  s.firstRow = size_t(std::clamp<long>(long(s.firstRow) + rows, 0, std::max(0L, last)));
  if (!s.WordWrap()) s.xOffset = std::max(0, s.xOffset + int(columns) * std::max(1, s.lineHeight / 2));
  InvalidateRect(s.hwnd, nullptr, TRUE);
  UpdateCaret(s);
  return true;
}

LRESULT Scroll(EditState& s, WPARAM action) {
  long page = long(VisibleRows(s));
  long rows = action == SB_LINEUP ? -1 : action == SB_LINEDOWN ? 1 : action == SB_PAGEUP ? -page
              : action == SB_PAGEDOWN ? page : 0;
  size_t before = s.firstRow;
  if (!LineScroll(s, 0, rows)) return 0;
  return MAKELRESULT(WORD(long(s.firstRow) - long(before)), TRUE);
}

LRESULT GetCueBanner(EditState& s, LPWSTR buffer, LPARAM size) {
  if (!buffer || size <= 0) return FALSE;
  size_t n = std::min<size_t>(s.cueBanner.size(), size_t(size) - 1);
  std::memcpy(buffer, s.cueBanner.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return TRUE;
}

// The text and selection messages; false for others.
bool TextMessage(EditState& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_GETTEXT: *result = GetText(s, wParam, reinterpret_cast<LPWSTR>(lParam)); return true;
    case WM_GETTEXTLENGTH: *result = LRESULT(s.model.Length()); return true;
    case WM_SETTEXT: *result = SetText(s, reinterpret_cast<LPCWSTR>(lParam)); return true;
    case EM_GETSEL:
      *result = GetSel(s, reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
      return true;
    case EM_SETSEL: SetSel(s, wParam, lParam); return true;
    case EM_REPLACESEL:
      ReplaceSelection(s, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"", wParam != 0);
      return true;
    case EM_GETLINE: *result = GetLine(s, wParam, reinterpret_cast<LPWSTR>(lParam)); return true;
    case EM_GETLINECOUNT: *result = LRESULT(RowCount(s)); return true;
    case EM_LINEFROMCHAR: *result = LRESULT(RowOfArgument(s, wParam)); return true;
    case EM_LINEINDEX: {
      size_t row = int(wParam) == -1 ? RowOf(s, s.model.Caret()) : size_t(wParam);
      *result = row < RowCount(s) ? LRESULT(RowAt(s, row).start) : -1;
      return true;
    }
    case EM_LINELENGTH: *result = LineLength(s, wParam); return true;
    case EM_POSFROMCHAR: *result = PosFromChar(s, wParam); return true;
    case EM_CHARFROMPOS: *result = CharFromPos(s, lParam); return true;
  }
  return false;
}

// Limits, styles, undo, scrolling and the editing commands; false for others.
bool ControlMessage(EditState& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case EM_LIMITTEXT: s.limit = wParam ? size_t(wParam) : kNoLimit; return true;
    case EM_GETLIMITTEXT: *result = LRESULT(s.limit); return true;
    case EM_SETMARGINS: SetMargins(s, wParam, lParam); return true;
    case EM_GETMARGINS: *result = MAKELRESULT(s.leftMargin, s.rightMargin); return true;
    case EM_GETRECT: {
      if (auto* rect = reinterpret_cast<RECT*>(lParam)) *rect = FormatRect(s);
      return true;
    }
    case EM_SETREADONLY: SetStyleBit(s, ES_READONLY, wParam != 0); *result = TRUE; return true;
    case EM_SETPASSWORDCHAR:
      s.passwordChar = WCHAR(wParam);
      SetStyleBit(s, ES_PASSWORD, wParam != 0);
      return true;
    case EM_GETPASSWORDCHAR: *result = s.passwordChar; return true;
    case EM_CANUNDO: *result = s.model.CanUndo(); return true;
    case EM_UNDO:
    case WM_UNDO: *result = Undo(s); return true;
    case EM_EMPTYUNDOBUFFER: s.model.ClearUndo(); return true;
    case EM_GETMODIFY: *result = s.modified; return true;
    case EM_SETMODIFY: s.modified = wParam != 0; return true;
    case EM_SCROLLCARET: ScrollCaretIntoView(s); UpdateCaret(s); *result = TRUE; return true;
    case EM_GETFIRSTVISIBLELINE: *result = FirstVisible(s); return true;
    case EM_LINESCROLL: *result = LineScroll(s, long(wParam), long(lParam)); return true;
    case EM_SCROLL: *result = Scroll(s, wParam); return true;
    case EM_SETCUEBANNER:
      s.cueBanner = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      InvalidateRect(s.hwnd, nullptr, TRUE);
      *result = TRUE;
      return true;
    case EM_GETCUEBANNER:
      *result = GetCueBanner(s, reinterpret_cast<LPWSTR>(wParam), lParam);
      return true;
    case WM_CUT: Cut(s); return true;
    case WM_COPY: Copy(s); return true;
    case WM_PASTE: Paste(s); return true;
    case WM_CLEAR: Clear(s); return true;
  }
  return false;
}

}  // namespace

bool EditMessage(EditState& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  return TextMessage(s, msg, wParam, lParam, result) ||
         ControlMessage(s, msg, wParam, lParam, result);
}

}  // namespace talix::user::controls::edit
