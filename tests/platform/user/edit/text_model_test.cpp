// The edit's text model: the gap buffer against a plain string over random edits, line
// starts kept right across edits at any place, the selection, undo merging and words.
#include "platform/user/controls/edit/text_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace talix::user::edit {
namespace {

// Line starts of `text` computed from scratch: after every '\n'.
std::vector<size_t> StartsOf(const std::u16string& text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == u'\n') starts.push_back(i + 1);
  return starts;
}

void ExpectSame(const TextModel& model, const std::u16string& expected) {
  ASSERT_EQ(model.Text(), expected);
  std::vector<size_t> starts = StartsOf(expected);
  ASSERT_EQ(model.LineCount(), starts.size());
  for (size_t line = 0; line < starts.size(); ++line) {
    ASSERT_EQ(model.LineStart(line), starts[line]) << "line " << line;
    for (size_t pos = starts[line]; pos < (line + 1 < starts.size() ? starts[line + 1] : expected.size() + 1); ++pos)
      ASSERT_EQ(model.LineOf(pos), line) << "pos " << pos;
  }
}

TEST(TextModel, RandomEditsMatchAPlainString) {
  std::mt19937 random(7);
  const char16_t alphabet[] = u"ab \n\r\nxy";
  TextModel model;
  std::u16string plain;
  for (int step = 0; step < 600; ++step) {
    size_t from = plain.empty() ? 0 : random() % (plain.size() + 1);
    size_t to = std::min(plain.size(), from + random() % 4);
    std::u16string with;
    for (unsigned n = random() % 5; n; --n) with += alphabet[random() % 8];
    model.Select(from, to);
    model.ReplaceSelection(with, false);
    plain.replace(from, to - from, with);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(model, plain)) << "step " << step;
  }
}

TEST(TextModel, LineEndsLeaveTheBreakOut) {
  TextModel model;
  model.SetText(u"one\r\ntwo\nthree\r\n");
  struct Case { size_t line, start, end; };
  for (Case c : {Case{0, 0, 3}, Case{1, 5, 8}, Case{2, 9, 14}, Case{3, 16, 16}}) {
    EXPECT_EQ(model.LineStart(c.line), c.start) << c.line;
    EXPECT_EQ(model.LineEnd(c.line), c.end) << c.line;
  }
  EXPECT_EQ(model.LineCount(), 4u);
}

TEST(TextModel, DeleteTakesACrLfPairWhole) {
  TextModel model;
  model.SetText(u"a\r\nb");
  model.Select(3, 3);
  EXPECT_TRUE(model.Delete(true));
  EXPECT_EQ(model.Text(), u"ab");
  model.Select(1, 1);
  model.ReplaceSelection(u"\r\n", false);
  model.Select(1, 1);
  EXPECT_TRUE(model.Delete(false));
  EXPECT_EQ(model.Text(), u"ab");
  model.Select(0, 0);
  EXPECT_FALSE(model.Delete(true));
}

TEST(TextModel, TypingIsUndoneAsOneAndUndoRedoes) {
  TextModel model;
  model.SetText(u"x ");
  model.Select(2, 2);
  for (char16_t c : std::u16string(u"word")) model.ReplaceSelection(std::u16string(1, c), true);
  model.Delete(true);  // backspace over the typed 'd'
  EXPECT_EQ(model.Text(), u"x wor");
  ASSERT_TRUE(model.CanUndo());
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), u"x ");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), u"x wor");
  EXPECT_EQ(model.SelectionStart(), 2u);
  EXPECT_EQ(model.SelectionEnd(), 5u);
}

TEST(TextModel, AJumpOrAReplacementStartsANewUndoRecord) {
  struct Case { const char16_t* text; size_t first, second; const char16_t* afterUndo; };
  // Type "1" at `first`, then "2" at `second`; undo takes back only "2" unless adjacent.
  const Case cases[] = {
      {u"abc", 0, 1, u"abc"},   // adjacent: one record
      {u"abc", 0, 3, u"1abc"},  // elsewhere: a new record
  };
  for (const Case& c : cases) {
    TextModel model;
    model.SetText(c.text);
    model.Select(c.first, c.first);
    model.ReplaceSelection(u"1", true);
    model.Select(c.second, c.second);
    model.ReplaceSelection(u"2", true);
    model.Undo();
    EXPECT_EQ(model.Text(), c.afterUndo) << c.second;
  }
  TextModel model;
  model.SetText(u"hello");
  model.Select(1, 4);
  model.ReplaceSelection(u"EL", false);
  EXPECT_EQ(model.Text(), u"hELo");
  model.Undo();
  EXPECT_EQ(model.Text(), u"hello");
  model.ClearUndo();
  EXPECT_FALSE(model.Undo());
}

TEST(TextModel, BackspacesRunTogetherInOneRecord) {
  TextModel model;
  model.SetText(u"abcdef");
  model.Select(4, 4);
  model.Delete(true);
  model.Delete(true);
  model.Delete(false);
  EXPECT_EQ(model.Text(), u"abf");
  model.Undo();
  EXPECT_EQ(model.Text(), u"abcdef");
}

TEST(TextModel, WordsStopAtBlanksAndBreaks) {
  TextModel model;
  model.SetText(u"one  two\r\nthree");
  struct Case { size_t pos, previous, next; };
  const Case cases[] = {{0, 0, 5}, {2, 0, 5}, {5, 0, 8}, {7, 5, 8}, {8, 5, 10}, {10, 8, 15}, {15, 10, 15}};
  for (Case c : cases) {
    EXPECT_EQ(model.PreviousWordStart(c.pos), c.previous) << c.pos;
    EXPECT_EQ(model.NextWordStart(c.pos), c.next) << c.pos;
  }
  EXPECT_EQ(model.WordAt(6), (std::pair<size_t, size_t>{5, 8}));
  EXPECT_EQ(model.WordAt(3), (std::pair<size_t, size_t>{3, 5}));
  EXPECT_EQ(model.WordAt(15), (std::pair<size_t, size_t>{10, 15}));
}

TEST(TextModel, PositionsBeyondTheEndAreClamped) {
  TextModel model;
  model.SetText(u"abc");
  model.Select(1, 99);
  EXPECT_EQ(model.SelectionEnd(), 3u);
  EXPECT_EQ(model.Text(2, 99), u"c");
  EXPECT_EQ(model.LineOf(99), 0u);
  EXPECT_EQ(model.LineStart(5), 3u);
}

}  // namespace
}  // namespace talix::user::edit
