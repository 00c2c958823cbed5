// Changing the text and the selection as the user and the EM_ messages do, and the
// clipboard commands.
#include "platform/user/controls/edit/edit_state.h"

#include <algorithm>
#include <cstring>

namespace talix::user::controls::edit {
namespace {

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

void ApplyCase(LONG style, std::u16string& text) {
  if (style & ES_UPPERCASE) CharUpperBuffW(text.data(), DWORD(text.size()));
  if (style & ES_LOWERCASE) CharLowerBuffW(text.data(), DWORD(text.size()));
}

// A single-line edit without ES_AUTOHSCROLL takes only what fits its width.
size_t FittingLength(EditState& s, const std::u16string& text) {
  std::u16string before = s.model.Text(0, s.model.SelectionStart());
  std::u16string after = s.model.Text(s.model.SelectionEnd(), s.model.Length());
  RECT fr = FormatRect(s);
  size_t n = text.size();
  while (n > 0 && TextWidth(s, before + text.substr(0, n) + after) > fr.right - fr.left) --n;
  return n;
}

void Apply(EditState& s, std::u16string_view text, bool typing, bool undoable) {
  size_t lines = s.model.LineCount();
  size_t row = RowOf(s, s.model.SelectionStart());
  s.model.ReplaceSelection(text, typing, undoable);
  TextChanged(s, row, lines != s.model.LineCount());
}

// Cuts `text` to the room the limit leaves; tells the parent when it had to.
bool FitLimit(EditState& s, std::u16string& text) {
  size_t kept = s.model.Length() - (s.model.SelectionEnd() - s.model.SelectionStart());
  size_t room = s.limit > kept ? s.limit - kept : 0;
  if (text.size() <= room) return true;
  text.resize(room);
  Notify(s, EN_MAXTEXT);
  return !text.empty();
}

HGLOBAL TextMemory(const std::u16string& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  if (!memory) return nullptr;
  auto* out = static_cast<WCHAR*>(GlobalLock(memory));
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  GlobalUnlock(memory);
  return memory;
}

std::u16string ClipboardText(HWND hwnd) {
  std::u16string text;
  if (!OpenClipboard(hwnd)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const auto* chars = static_cast<const WCHAR*>(GlobalLock(data));
    size_t limit = GlobalSize(data) / sizeof(WCHAR);
    if (chars) text.assign(chars, std::find(chars, chars + limit, u'\0'));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

}  // namespace

bool InsertAsUser(EditState& s, std::u16string text, bool typing) {
  LONG style = s.Style();
  if (style & ES_READONLY) return false;
  if ((style & ES_NUMBER) && !std::all_of(text.begin(), text.end(), IsDigit)) return false;
  if (!s.Multiline()) text = text.substr(0, text.find_first_of(u"\r\n"));
  ApplyCase(style, text);
  if (!FitLimit(s, text)) return false;
  if (!s.Multiline() && !(style & ES_AUTOHSCROLL)) {
    size_t fits = FittingLength(s, text);
    if (fits < text.size()) {
      text.resize(fits);
      Notify(s, EN_MAXTEXT);
      if (text.empty()) return false;
    }
  }
  Apply(s, text, typing, true);
  return true;
}

void ReplaceSelection(EditState& s, const std::u16string& text, bool undoable) {
  std::u16string fitted = text;
  if (!FitLimit(s, fitted) && !s.model.HasSelection()) return;
  Apply(s, fitted, false, undoable);
}

void SetSelection(EditState& s, size_t anchor, size_t caret) {
  size_t oldFirst = RowOf(s, s.model.SelectionStart()), oldLast = RowOf(s, s.model.SelectionEnd());
  s.model.Select(anchor, caret);
  size_t first = std::min(oldFirst, RowOf(s, s.model.SelectionStart()));
  size_t last = std::max(oldLast, RowOf(s, s.model.SelectionEnd()));
  ScrollCaretIntoView(s);
  for (size_t row = first; row <= last; ++row) InvalidateRowsFrom(s, row, false);
  UpdateCaret(s);
}

bool Copy(EditState& s) {
  if (s.passwordChar || !s.model.HasSelection()) return false;
  HGLOBAL memory = TextMemory(s.model.Text(s.model.SelectionStart(), s.model.SelectionEnd()));
  if (!memory) return false;
  if (!OpenClipboard(s.hwnd)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!set) GlobalFree(memory);
  CloseClipboard();
  return set;
}

void Clear(EditState& s) {
  if ((s.Style() & ES_READONLY) || !s.model.HasSelection()) return;
  Apply(s, u"", false, true);
}

void Cut(EditState& s) {
  if (s.Style() & ES_READONLY) return;
  if (Copy(s)) Clear(s);
}

void Paste(EditState& s) {
  std::u16string text = ClipboardText(s.hwnd);
  if (!text.empty()) InsertAsUser(s, std::move(text), false);
}

bool Undo(EditState& s) {
  if (!s.model.CanUndo()) return false;
  size_t lines = s.model.LineCount();
  size_t row = RowOf(s, s.model.SelectionStart());
  s.model.Undo();
  row = std::min(row, RowOf(s, s.model.SelectionStart()));
  TextChanged(s, row, lines != s.model.LineCount() || s.model.HasSelection());
  return true;
}

}  // namespace talix::user::controls::edit
