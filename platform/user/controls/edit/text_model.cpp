#include "platform/user/controls/edit/text_model.h"

#include <algorithm>

namespace talix::user::edit {

// ---- GapText ----

std::u16string GapText::Range(size_t from, size_t to) const {
  std::u16string out;
  to = std::min(to, Length());
  if (from >= to) return out;
  out.reserve(to - from);
  if (from < gapStart_)
    out.append(buffer_.data() + from, std::min(to, gapStart_) - from);
  if (to > gapStart_) {
    size_t gap = gapEnd_ - gapStart_;
    size_t first = std::max(from, gapStart_);
    out.append(buffer_.data() + first + gap, to - first);
  }
  return out;
}

void GapText::MoveGap(size_t pos) {
  if (pos < gapStart_) {
    size_t count = gapStart_ - pos;
    std::copy_backward(buffer_.begin() + pos, buffer_.begin() + gapStart_,
                       buffer_.begin() + gapEnd_);
    gapStart_ -= count;
    gapEnd_ -= count;
  } else if (pos > gapStart_) {
    size_t count = pos - gapStart_;
    std::copy(buffer_.begin() + gapEnd_, buffer_.begin() + gapEnd_ + count,
              buffer_.begin() + gapStart_);
    gapStart_ += count;
    gapEnd_ += count;
  }
}

// Grows the gap to hold `extra` more units; the buffer doubles, so growth is amortised.
void GapText::Reserve(size_t extra) {
  if (gapEnd_ - gapStart_ >= extra) return;
  size_t tail = buffer_.size() - gapEnd_;
  size_t size = std::max({buffer_.size() * 2, Length() + extra + 64, size_t(64)});
  std::vector<char16_t> grown(size);
  std::copy(buffer_.begin(), buffer_.begin() + gapStart_, grown.begin());
  std::copy(buffer_.end() - tail, buffer_.end(), grown.end() - tail);
  gapEnd_ = size - tail;
  buffer_.swap(grown);
}

void GapText::Replace(size_t from, size_t to, std::u16string_view with) {
  to = std::min(to, Length());
  from = std::min(from, to);
  MoveGap(from);
  gapEnd_ += to - from;  // the removed units join the gap
  Reserve(with.size());
  std::copy(with.begin(), with.end(), buffer_.begin() + gapStart_);
  gapStart_ += with.size();
}

// ---- LineStarts ----

void LineStarts::MoveGap(size_t pos, size_t length) {
  while (before_.size() > 1 && before_.back() > pos) {
    after_.push_back(length - before_.back());
    before_.pop_back();
  }
  while (!after_.empty() && length - after_.back() <= pos) {
    before_.push_back(length - after_.back());
    after_.pop_back();
  }
}

size_t LineStarts::LineOf(size_t pos, size_t length) const {
  if (after_.empty() || length - after_.back() > pos)
    return size_t(std::upper_bound(before_.begin(), before_.end(), pos) - before_.begin()) - 1;
  // `after_` ascends in distance from the end; the line is the nearest start at or
  // before pos, the smallest distance not below length - pos.
  size_t j = size_t(std::lower_bound(after_.begin(), after_.end(), length - pos) - after_.begin());
  return before_.size() + after_.size() - 1 - j;
}

void LineStarts::Replace(size_t from, size_t to, std::u16string_view with, size_t length) {
  MoveGap(from, length);
  // Starts inside the removed text (after a removed break) go.
  while (!after_.empty() && length - after_.back() <= to) after_.pop_back();
  for (size_t i = 0; i < with.size(); ++i)
    if (with[i] == u'\n') before_.push_back(from + i + 1);
}

// ---- TextModel ----

CharClass ClassOf(char16_t c) {
  if (c == u'\r' || c == u'\n') return CharClass::Break;
  if (c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x3000) return CharClass::Blank;
  return CharClass::Word;
}

std::u16string TextModel::Text(size_t from, size_t to) const {
  return text_.Range(Clamp(from), Clamp(to));
}

void TextModel::SetText(std::u16string_view text) {
  ReplaceRange(0, Length(), text);
  anchor_ = caret_ = 0;
  hasUndo_ = false;
}

size_t TextModel::LineStart(size_t line) const {
  return line < LineCount() ? lines_.Start(line, Length()) : Length();
}

size_t TextModel::LineEnd(size_t line) const {
  if (line + 1 >= LineCount()) return Length();
  size_t end = lines_.Start(line + 1, Length()) - 1;  // at the '\n'
  if (end > LineStart(line) && At(end - 1) == u'\r') --end;
  return end;
}

void TextModel::Select(size_t anchor, size_t caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
}

void TextModel::ReplaceRange(size_t from, size_t to, std::u16string_view with) {
  lines_.Replace(from, to, with, Length());
  text_.Replace(from, to, with);
}

void TextModel::Record(size_t from, size_t to, std::u16string_view with, bool typing) {
  UndoRecord& r = undo_;
  bool open = hasUndo_ && r.typing && typing;
  if (open && from == to && from == r.pos + r.insertedLength) {
    r.insertedLength += with.size();  // typing on
    return;
  }
  if (open && with.empty() && to == r.pos + r.insertedLength && from >= r.pos) {
    r.insertedLength -= to - from;  // backspacing over what was typed
    return;
  }
  if (open && with.empty() && r.insertedLength == 0 && to == r.pos) {
    r.removed.insert(0, Text(from, to));  // backspacing on
    r.pos = from;
    return;
  }
  if (open && with.empty() && r.insertedLength == 0 && from == r.pos) {
    r.removed += Text(from, to);  // deleting forward on
    return;
  }
  undo_ = UndoRecord{from, with.size(), Text(from, to), typing};
  hasUndo_ = true;
}

void TextModel::ReplaceSelection(std::u16string_view text, bool typing, bool undoable) {
  size_t from = SelectionStart(), to = SelectionEnd();
  if (undoable)
    Record(from, to, text, typing);
  else
    hasUndo_ = false;
  ReplaceRange(from, to, text);
  anchor_ = caret_ = from + text.size();
}

bool TextModel::Delete(bool backward) {
  if (!HasSelection()) {
    size_t from = caret_, to = caret_;
    if (backward && from > 0) from -= (from >= 2 && At(from - 1) == u'\n' && At(from - 2) == u'\r') ? 2 : 1;
    if (!backward && to < Length()) to += (At(to) == u'\r' && to + 1 < Length() && At(to + 1) == u'\n') ? 2 : 1;
    if (from == to) return false;
    Select(from, to);
  }
  ReplaceSelection(u"", true);
  return true;
}

bool TextModel::Undo() {
  if (!hasUndo_) return false;
  UndoRecord done = undo_;
  std::u16string inserted = Text(done.pos, done.pos + done.insertedLength);
  ReplaceRange(done.pos, done.pos + done.insertedLength, done.removed);
  undo_ = UndoRecord{done.pos, done.removed.size(), std::move(inserted), false};
  Select(done.pos, done.pos + done.removed.size());
  return true;
}

size_t TextModel::PreviousWordStart(size_t pos) const {
  pos = Clamp(pos);
  while (pos > 0 && ClassOf(At(pos - 1)) == CharClass::Blank) --pos;
  if (pos > 0 && ClassOf(At(pos - 1)) == CharClass::Break) {
    while (pos > 0 && ClassOf(At(pos - 1)) == CharClass::Break) --pos;
    return pos;
  }
  while (pos > 0 && ClassOf(At(pos - 1)) == CharClass::Word) --pos;
  return pos;
}

size_t TextModel::NextWordStart(size_t pos) const {
  pos = Clamp(pos);
  size_t n = Length();
  if (pos < n && ClassOf(At(pos)) == CharClass::Break) {
    while (pos < n && ClassOf(At(pos)) == CharClass::Break) ++pos;
    return pos;
  }
  while (pos < n && ClassOf(At(pos)) == CharClass::Word) ++pos;
  while (pos < n && ClassOf(At(pos)) == CharClass::Blank) ++pos;
  return pos;
}

std::pair<size_t, size_t> TextModel::WordAt(size_t pos) const {
  pos = Clamp(pos);
  size_t n = Length();
  if (pos == n && pos > 0) --pos;  // past the end: the last word
  if (n == 0) return {0, 0};
  CharClass cls = ClassOf(At(pos));
  size_t first = pos, last = pos;
  while (first > 0 && ClassOf(At(first - 1)) == cls) --first;
  while (last < n && ClassOf(At(last)) == cls) ++last;
  return {first, last};
}

}  // namespace talix::user::edit
