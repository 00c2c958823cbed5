// The text of an edit control without any window: a gap buffer of UTF-16 units, the
// starts of its lines, the selection and one level of undo. The rich edit keeps its text
// in the same model.
//
// Exported for its tests; not part of the Windows interface.
//
// Cost: an edit at the place of the previous one costs the same whatever the length of
// the text. The text's gap and the line starts' gap both sit at the last edit, so moving
// to a new place costs the distance moved (characters and lines), once.
//
// Lines: a line ends at '\n'; a "\r\n" pair ends it too, and neither belongs to the
// line's text (LineEnd is before them). Positions are offsets in UTF-16 units, from 0 to
// Length(); functions clamp positions beyond the end.
//
// Undo: one record, as the classic edit keeps: typing at the end of the text last typed,
// and deleting next to what was last deleted, extend the record; any other change starts
// a new one. Undoing puts the old text back and makes the record its own inverse, so a
// second Undo redoes.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talix::user::edit {

class TALIX_EXPORT GapText {
 public:
  size_t Length() const { return buffer_.size() - (gapEnd_ - gapStart_); }
  char16_t At(size_t pos) const {
    return pos < gapStart_ ? buffer_[pos] : buffer_[pos + (gapEnd_ - gapStart_)];
  }
  std::u16string Range(size_t from, size_t to) const;
  void Replace(size_t from, size_t to, std::u16string_view with);

 private:
  void MoveGap(size_t pos);
  void Reserve(size_t extra);

  std::vector<char16_t> buffer_;
  size_t gapStart_ = 0;
  size_t gapEnd_ = 0;
};

// Line starts in two stacks around the last edit: `before_` holds starts up to it from
// the text's start, `after_` holds the later ones as distances from the text's end (the
// nearest last), so an edit changes neither stack beyond the lines it touches.
class TALIX_EXPORT LineStarts {
 public:
  size_t Count() const { return before_.size() + after_.size(); }
  size_t Start(size_t line, size_t length) const {
    return line < before_.size() ? before_[line] : length - after_[after_.size() - 1 - (line - before_.size())];
  }
  // The line holding `pos` (a position right after a break is on the next line).
  size_t LineOf(size_t pos, size_t length) const;
  // Before the text in [from, to) of a text `length` long becomes `with`.
  void Replace(size_t from, size_t to, std::u16string_view with, size_t length);

 private:
  void MoveGap(size_t pos, size_t length);

  std::vector<size_t> before_{0};
  std::vector<size_t> after_;
};

struct UndoRecord {
  size_t pos = 0;            // where the change began
  size_t insertedLength = 0; // what the change put there
  std::u16string removed;    // what the change took away
  bool typing = false;       // open to extension by the next keystroke
};

class TALIX_EXPORT TextModel {
 public:
  size_t Length() const { return text_.Length(); }
  char16_t At(size_t pos) const { return text_.At(pos); }
  std::u16string Text() const { return text_.Range(0, Length()); }
  std::u16string Text(size_t from, size_t to) const;

  // Replaces the whole text: selection at 0, undo forgotten.
  void SetText(std::u16string_view text);

  size_t LineCount() const { return lines_.Count(); }
  size_t LineStart(size_t line) const;
  size_t LineEnd(size_t line) const;  // before the line's break
  size_t LineOf(size_t pos) const { return lines_.LineOf(Clamp(pos), Length()); }

  // The selection: the anchor stays, the caret moves (either may be the greater).
  size_t Anchor() const { return anchor_; }
  size_t Caret() const { return caret_; }
  size_t SelectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t SelectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  void Select(size_t anchor, size_t caret);
  void MoveCaret(size_t caret, bool extend) { Select(extend ? anchor_ : caret, caret); }

  // Replaces the selection with `text`; the caret ends after it, nothing selected.
  // `typing` merges a keystroke into the undo record; `undoable` false forgets undo.
  void ReplaceSelection(std::u16string_view text, bool typing, bool undoable = true);
  // Deletes the selection, or when there is none the character before (backward) or
  // after the caret, a "\r\n" pair whole. False when there was nothing to delete.
  bool Delete(bool backward);

  bool CanUndo() const { return hasUndo_; }
  bool Undo();
  void ClearUndo() { hasUndo_ = false; }

  // Words: runs of characters that are neither blanks nor line breaks.
  size_t PreviousWordStart(size_t pos) const;
  size_t NextWordStart(size_t pos) const;
  // The word (or blank run) around `pos`, as [first, second).
  std::pair<size_t, size_t> WordAt(size_t pos) const;

 private:
  size_t Clamp(size_t pos) const { return pos < Length() ? pos : Length(); }
  void ReplaceRange(size_t from, size_t to, std::u16string_view with);
  void Record(size_t from, size_t to, std::u16string_view with, bool typing);

  GapText text_;
  LineStarts lines_;
  size_t anchor_ = 0;
  size_t caret_ = 0;
  UndoRecord undo_;
  bool hasUndo_ = false;
};

// Character classes of the word functions.
enum class CharClass { Blank, Break, Word };
TALIX_EXPORT CharClass ClassOf(char16_t c);

}  // namespace talix::user::edit
