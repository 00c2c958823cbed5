// Keys, characters and the mouse.
//
// Left and Right move in the text's logical order (reversed for right-to-left reading,
// where Left moves forward); Ctrl moves by words; Shift extends the selection from its
// anchor. A move without Shift over a selection first collapses it to the side moved
// towards. Characters arrive as WM_CHAR: control characters carry the shortcuts
// (Ctrl+A select all, Ctrl+C copy, Ctrl+V paste, Ctrl+X cut, Ctrl+Z undo, Backspace and
// Ctrl+Backspace).
#include "platform/user/controls/edit/edit_state.h"

#include <algorithm>

namespace talix::user::controls::edit {
namespace {

bool Down(int key) { return GetKeyState(key) < 0; }

bool IsLowSurrogate(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One character forward or back, a "\r\n" pair or a surrogate pair as one.
size_t Step(const TextModel& m, size_t pos, bool forward) {
  if (forward) {
    if (pos >= m.Length()) return pos;
    size_t next = pos + 1;
    if (next < m.Length() && ((m.At(pos) == u'\r' && m.At(next) == u'\n') || IsLowSurrogate(m.At(next))))
      ++next;
    return next;
  }
  if (pos == 0) return 0;
  size_t prev = pos - 1;
  if (prev > 0 && ((m.At(prev) == u'\n' && m.At(prev - 1) == u'\r') || IsLowSurrogate(m.At(prev))))
    --prev;
  return prev;
}

size_t Horizontal(EditState& s, bool forward, bool ctrl, bool shift) {
  const TextModel& m = s.model;
  if (!shift && !ctrl && m.HasSelection()) return forward ? m.SelectionEnd() : m.SelectionStart();
  if (ctrl) return forward ? m.NextWordStart(m.Caret()) : m.PreviousWordStart(m.Caret());
  return Step(m, m.Caret(), forward);
}

// The position `rows` rows away at the caret's x.
size_t Vertical(EditState& s, long rows) {
  size_t caret = s.model.Caret();
  size_t row = RowOf(s, caret);
  long target = std::clamp<long>(long(row) + rows, 0, long(RowCount(s)) - 1);
  int x = CaretX(s, RowAt(s, row), caret);
  return PosFromX(s, RowAt(s, size_t(target)), x);
}

// Where a movement key takes the caret; false for keys that move nothing.
bool Target(EditState& s, UINT key, bool ctrl, bool shift, size_t* pos) {
  long page = long(VisibleRows(s));
  switch (key) {
    case VK_LEFT: *pos = Horizontal(s, s.RtlReading(), ctrl, shift); return true;
    case VK_RIGHT: *pos = Horizontal(s, !s.RtlReading(), ctrl, shift); return true;
    case VK_HOME: *pos = ctrl ? 0 : RowAt(s, RowOf(s, s.model.Caret())).start; return true;
    case VK_END:
      *pos = ctrl ? s.model.Length() : RowAt(s, RowOf(s, s.model.Caret())).end;
      return true;
    case VK_UP:
      *pos = s.Multiline() ? Vertical(s, -1) : Horizontal(s, false, ctrl, shift);
      return true;
    case VK_DOWN:
      *pos = s.Multiline() ? Vertical(s, 1) : Horizontal(s, true, ctrl, shift);
      return true;
    case VK_PRIOR: *pos = s.Multiline() ? Vertical(s, -page) : s.model.Caret(); return true;
    case VK_NEXT: *pos = s.Multiline() ? Vertical(s, page) : s.model.Caret(); return true;
  }
  return false;
}

void DeleteAsUser(EditState& s, bool backward, bool word) {
  if (s.Style() & ES_READONLY) return;
  TextModel& m = s.model;
  if (word && !m.HasSelection())
    m.Select(backward ? m.PreviousWordStart(m.Caret()) : m.NextWordStart(m.Caret()), m.Caret());
  size_t lines = m.LineCount();
  size_t row = RowOf(s, std::max<size_t>(m.SelectionStart(), 1) - 1);
  if (m.Delete(backward)) TextChanged(s, row, lines != m.LineCount());
}

}  // namespace

bool KeyDown(EditState& s, UINT key) {
  bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  size_t pos = 0;
  if (Target(s, key, ctrl, shift, &pos)) {
    SetSelection(s, shift ? s.model.Anchor() : pos, pos);
    return true;
  }
  switch (key) {
    case VK_DELETE:
      if (shift)
        Cut(s);
      else
        DeleteAsUser(s, false, ctrl);
      return true;
    case VK_INSERT:
      if (ctrl) Copy(s);
      if (shift) Paste(s);
      return true;
  }
  return false;
}

void Char(EditState& s, WCHAR c) {
  switch (c) {
    case 0x01: SetSelection(s, 0, s.model.Length()); return;  // Ctrl+A
    case 0x03: Copy(s); return;                               // Ctrl+C
    case 0x16: Paste(s); return;                              // Ctrl+V
    case 0x18: Cut(s); return;                                // Ctrl+X
    case 0x1A: Undo(s); return;                               // Ctrl+Z
    case 0x08: DeleteAsUser(s, true, false); return;          // Backspace
    case 0x7F: DeleteAsUser(s, true, true); return;           // Ctrl+Backspace
    case u'\r':
      if (s.Multiline()) InsertAsUser(s, u"\r\n", true);
      return;
    case u'\t':
      if (s.Multiline()) InsertAsUser(s, u"\t", true);
      return;
  }
  if (c < 0x20) return;
  InsertAsUser(s, std::u16string(1, c), true);
}

void MouseDown(EditState& s, POINT pt, bool shift) {
  size_t pos = PointToPos(s, pt);
  SetSelection(s, shift ? s.model.Anchor() : pos, pos);
  s.selecting = true;
}

void MouseMove(EditState& s, POINT pt) {
  size_t pos = PointToPos(s, pt);
  if (pos != s.model.Caret()) SetSelection(s, s.model.Anchor(), pos);
}

void DoubleClick(EditState& s, POINT pt) {
  auto [first, last] = s.model.WordAt(PointToPos(s, pt));
  SetSelection(s, first, last);
  s.selecting = false;
}

}  // namespace talix::user::controls::edit
