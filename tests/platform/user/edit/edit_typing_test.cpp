// The edit driven by the injected keyboard: typing and the caret after each character,
// notifications, key selection and word moves, undo, the clipboard, limits and the
// ES_NUMBER, ES_PASSWORD and ES_READONLY styles.
#include "edit_fixture.h"

namespace talix::testing {
namespace {

TEST_F(EditTest, TypingMovesTheCaretByEachCharactersWidth) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  EXPECT_EQ(Caret().x, 0);
  const std::u16string text = u"Type me";
  for (size_t i = 1; i <= text.size(); ++i) {
    Type(text.substr(i - 1, 1).c_str());
    EXPECT_EQ(Caret().x, Width(text.substr(0, i))) << i;
  }
  EXPECT_EQ(TextOf(edit), text);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{7, 7}));
  EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
  DestroyWindow(edit);
}

TEST_F(EditTest, EachChangeSendsUpdateThenChange) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  Type(u"ab");
  Keys({}, VK_BACK);
  SendMessageW(edit, EM_REPLACESEL, FALSE, LPARAM(u"xy"));
  SendMessageW(edit, WM_SETTEXT, 0, LPARAM(u"new"));
  std::vector<int> expected;
  for (int i = 0; i < 5; ++i) {
    expected.push_back(EN_UPDATE);
    expected.push_back(EN_CHANGE);
  }
  EXPECT_EQ(Codes(TakeCommands()), expected);
  // Moving the caret changes nothing.
  Keys({}, VK_HOME);
  EXPECT_TRUE(TakeCommands().empty());
  DestroyWindow(edit);
}

TEST_F(EditTest, FocusIsNotified) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  HWND other = Edit(ES_AUTOHSCROLL);  // takes the focus
  SetFocus(edit);
  Pump();
  std::vector<Notification> got = TakeCommands();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (Notification{kId, EN_KILLFOCUS, other}));
  EXPECT_EQ(got[1], (Notification{kId, EN_SETFOCUS, edit}));
  DestroyWindow(other);
  DestroyWindow(edit);
}

struct KeyCase {
  std::vector<UINT> held;
  UINT key;
  DWORD start, end;
};

TEST_F(EditTest, KeysMoveAndSelectByCharactersWordsAndEnds) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"one two  three");
  const KeyCase steps[] = {
      {{}, VK_HOME, 0, 0},
      {{VK_CONTROL}, VK_RIGHT, 4, 4},
      {{VK_CONTROL}, VK_RIGHT, 9, 9},
      {{VK_CONTROL, VK_SHIFT}, VK_LEFT, 4, 9},
      {{VK_SHIFT}, VK_LEFT, 3, 9},
      {{}, VK_RIGHT, 9, 9},  // collapses to the end moved towards
      {{VK_SHIFT}, VK_HOME, 0, 9},
      {{}, VK_LEFT, 0, 0},
      {{VK_SHIFT}, VK_END, 0, 14},
      {{VK_CONTROL}, VK_LEFT, 9, 9},  // by words from the caret, dropping the selection
      {{VK_CONTROL}, VK_LEFT, 4, 4},
      {{}, VK_END, 14, 14},
  };
  int n = 0;
  for (const KeyCase& step : steps) {
    Keys(step.held, step.key);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{step.start, step.end})) << "step " << n++;
  }
  DestroyWindow(edit);
}

TEST_F(EditTest, UndoTakesBackTypingAndRedoes) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"start ");
  Keys({}, VK_END);
  Type(u"typed");
  EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
  Keys({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOf(edit), u"start ");
  Keys({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOf(edit), u"start typed");
  SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(edit), u"start typed");
  DestroyWindow(edit);
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"hello world");
  SendMessageW(edit, EM_SETSEL, 6, 11);
  Keys({VK_CONTROL}, 'C');
  EXPECT_EQ(Clipboard(), u"world");
  EXPECT_EQ(GetClipboardOwner(), edit);
  SendMessageW(edit, EM_SETSEL, 0, 5);
  Keys({VK_CONTROL}, 'X');
  EXPECT_EQ(TextOf(edit), u" world");
  EXPECT_EQ(Clipboard(), u"hello");
  Keys({}, VK_END);
  Keys({VK_CONTROL}, 'V');
  EXPECT_EQ(TextOf(edit), u" worldhello");
  SendMessageW(edit, EM_SETSEL, 0, 1);
  SendMessageW(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(TextOf(edit), u"worldhello");
  // A single-line edit takes pasted text up to its first line break.
  host::SetClipboardTextFromHost(u"one\r\ntwo");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), u"oneworldhello");
  DestroyWindow(edit);
}

TEST_F(EditTest, TheLimitStopsTypingAndTellsTheParent) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 30000);
  SendMessageW(edit, EM_LIMITTEXT, 5, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 5);
  Type(u"abcdefg");
  EXPECT_EQ(TextOf(edit), u"abcde");
  int maxText = 0;
  for (const Notification& n : TakeCommands()) maxText += n.code == EN_MAXTEXT;
  EXPECT_EQ(maxText, 2);
  // Pasting is cut to the room left.
  SendMessageW(edit, EM_SETSEL, 4, 5);
  host::SetClipboardTextFromHost(u"XYZ");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), u"abcdX");
  DestroyWindow(edit);
}

TEST_F(EditTest, NumbersOnlyRefusesOtherCharacters) {
  HWND edit = Edit(ES_AUTOHSCROLL | ES_NUMBER);
  Type(u"1a2 -3");
  EXPECT_EQ(TextOf(edit), u"123");
  host::SetClipboardTextFromHost(u"4x");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), u"123");
  DestroyWindow(edit);
}

TEST_F(EditTest, PasswordsAreMaskedAndNeverCopied) {
  HWND edit = Edit(ES_AUTOHSCROLL | ES_PASSWORD);
  EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
  Type(u"secret");
  EXPECT_EQ(TextOf(edit), u"secret");
  EXPECT_EQ(Caret().x, Width(u"******"));
  host::SetClipboardTextFromHost(u"kept");
  Keys({VK_CONTROL}, 'A');
  Keys({VK_CONTROL}, 'C');
  Keys({VK_CONTROL}, 'X');
  EXPECT_EQ(Clipboard(), u"kept");
  EXPECT_EQ(TextOf(edit), u"secret");
  SendMessageW(edit, EM_SETPASSWORDCHAR, '#', 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), '#');
  SendMessageW(edit, EM_SETSEL, 6, 6);
  EXPECT_EQ(Caret().x, Width(u"######"));
  SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_FALSE(GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD);
  DestroyWindow(edit);
}

TEST_F(EditTest, ReadOnlyTakesNoInputButCopies) {
  HWND edit = Edit(ES_AUTOHSCROLL | ES_READONLY, u"fixed");
  Type(u"x");
  Keys({}, VK_BACK);
  Keys({}, VK_DELETE);
  EXPECT_EQ(TextOf(edit), u"fixed");
  Keys({VK_CONTROL}, 'A');
  Keys({VK_CONTROL}, 'C');
  EXPECT_EQ(Clipboard(), u"fixed");
  SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
  Keys({}, VK_END);
  Type(u"!");
  EXPECT_EQ(TextOf(edit), u"fixed!");
  DestroyWindow(edit);
}

TEST_F(EditTest, ASingleLineEditWithoutAutoScrollTakesWhatFits) {
  HWND edit = Edit(0, u"", 40);
  Type(u"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii");
  size_t kept = TextOf(edit).size();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, 40u);
  EXPECT_LE(Width(TextOf(edit)), 40);
  EXPECT_GT(Width(TextOf(edit) + u"i"), 40);
  DestroyWindow(edit);
}

}  // namespace
}  // namespace talix::testing
