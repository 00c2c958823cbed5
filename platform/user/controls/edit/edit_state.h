// The state of one edit window and the operations its message handlers share.
#pragma once

#include "platform/user/controls/edit/text_model.h"

#include <windows.h>

#include <string>
#include <vector>

namespace talix::user::controls::edit {

using talix::user::edit::TextModel;

// A visual row: a whole line, or the part of one that word wrap put on a row.
struct Row {
  size_t start = 0;
  size_t end = 0;  // before the line break, or where the wrap cut
};

struct EditState {
  HWND hwnd = nullptr;
  TextModel model;
  HFONT font = nullptr;
  int lineHeight = 16;
  int leftMargin = 0;
  int rightMargin = 0;
  size_t limit = 30000;
  WCHAR passwordChar = 0;
  bool modified = false;
  size_t firstRow = 0;  // the top visible row (multi-line)
  int xOffset = 0;      // pixels scrolled horizontally
  std::u16string cueBanner;
  bool focused = false;
  bool selecting = false;  // the left button is down in the edit
  std::vector<Row> wrapped;  // rows of a word-wrapped edit
  bool wrapValid = false;

  LONG Style() const { return GetWindowLongW(hwnd, GWL_STYLE); }
  LONG ExStyle() const { return GetWindowLongW(hwnd, GWL_EXSTYLE); }
  bool Multiline() const { return (Style() & ES_MULTILINE) != 0; }
  bool WordWrap() const { return Multiline() && !(Style() & ES_AUTOHSCROLL); }
  bool RtlReading() const { return (ExStyle() & WS_EX_RTLREADING) != 0; }
  // A mirrored window's DC flips x: rows laid out left to right on the screen are placed
  // mirrored within their box, so they read the same and their alignment mirrors.
  bool Mirrored() const { return (ExStyle() & WS_EX_LAYOUTRTL) != 0; }
};

EditState* StateOf(HWND hwnd);

// ---- layout (edit_layout.cpp) ----
// The area text is laid out in, in client coordinates.
RECT FormatRect(EditState& s);
size_t RowCount(EditState& s);
Row RowAt(EditState& s, size_t row);
size_t RowOf(EditState& s, size_t pos);
size_t VisibleRows(EditState& s);
// What a row shows: its text, or password characters.
std::u16string RowText(EditState& s, const Row& row);
// The x of the caret before logical position `pos` of `row`, in client coordinates.
int CaretX(EditState& s, const Row& row, size_t pos);
// The position in `row` nearest client x.
size_t PosFromX(EditState& s, const Row& row, int x);
// Client position of the caret place before `pos` (x, top of its row).
POINT PosToPoint(EditState& s, size_t pos);
size_t PointToPos(EditState& s, POINT pt);
int RowWidth(EditState& s, const Row& row);
// The width `text` would take in the edit (masked in a password edit).
int TextWidth(EditState& s, const std::u16string& text);
// Where a piece [x, x + width) of a row `rowWidth` wide lies in the DC's coordinates.
int InRow(const EditState& s, int x, int width, int rowWidth);
// The x of a row's first pixel before scrolling: margins and alignment.
int RowOrigin(EditState& s, const Row& row);
void InvalidateLayout(EditState& s);
void UpdateMetrics(EditState& s);

// ---- view (edit.cpp) ----
void UpdateCaret(EditState& s);
void ScrollCaretIntoView(EditState& s);
void InvalidateRowsFrom(EditState& s, size_t row, bool toEnd);
// After the text changed: layout, scroll, repaint, EN_UPDATE then EN_CHANGE.
void TextChanged(EditState& s, size_t firstChangedRow, bool rowsShifted);
void Notify(EditState& s, WORD code);

// ---- editing (edit_commands.cpp) ----
// Replaces the selection as the user does: limit, ES_NUMBER, case, single-line cut at
// the first break. False when nothing could go in.
bool InsertAsUser(EditState& s, std::u16string text, bool typing);
void ReplaceSelection(EditState& s, const std::u16string& text, bool undoable);
void SetSelection(EditState& s, size_t anchor, size_t caret);
bool Copy(EditState& s);
void Cut(EditState& s);
void Paste(EditState& s);
void Clear(EditState& s);
bool Undo(EditState& s);

// ---- painting (edit_paint.cpp) ----
void Paint(EditState& s, HDC hdc);

// ---- input (edit_input.cpp) ----
bool KeyDown(EditState& s, UINT key);
void Char(EditState& s, WCHAR c);
void MouseDown(EditState& s, POINT pt, bool shift);
void MouseMove(EditState& s, POINT pt);
void DoubleClick(EditState& s, POINT pt);

// ---- messages (edit_messages.cpp) ----
bool EditMessage(EditState& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace talix::user::controls::edit
