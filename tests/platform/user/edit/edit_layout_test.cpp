// The edit's layout: the mouse, the caret in right-to-left and mixed text, multi-line
// lines and word wrap, margins, the border from the style, scrolling, and leaks.
#include "edit_fixture.h"

namespace talix::testing {
namespace {

constexpr const char16_t* kHebrew = u"\u05D0\u05D1\u05D2";  // alef bet gimel

TEST_F(EditTest, AClickPlacesTheCaretAndADragSelects) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"click here");
  ClickAt(edit, Width(u"cli") + 1, 5);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{3, 3}));
  POINT from = ScreenPoint(edit, 1, 5), to = ScreenPoint(edit, Width(u"click h") + 1, 5);
  host::MouseMove(from.x, from.y);
  host::MouseDown();
  host::MouseMove(to.x, to.y);
  host::MouseUp();
  Pump();
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 7}));
  // Shift+click extends from the anchor.
  host::KeyDown(VK_SHIFT);
  ClickAt(edit, Width(u"click here") + 5, 5);
  host::KeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 10}));
  DestroyWindow(edit);
}

TEST_F(EditTest, ADoubleClickSelectsAWord) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"one two three");
  POINT pt = ScreenPoint(edit, Width(u"one tw"), 5);
  host::Click(pt.x, pt.y);
  host::Click(pt.x, pt.y);
  Pump();
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{4, 7}));
  DestroyWindow(edit);
}

// The caret before each logical position of "abc " followed by three Hebrew letters:
// the Hebrew run reads right to left, so the caret walks leftwards through it.
TEST_F(EditTest, TheCaretFollowsTheVisualOrderOfMixedText) {
  std::u16string text = std::u16string(u"abc ") + kHebrew;
  HWND edit = Edit(ES_AUTOHSCROLL, text.c_str());
  const int latin = Width(u"abc ");
  struct Case { size_t pos; int x; };
  const Case cases[] = {
      {0, 0},
      {2, Width(u"ab")},
      {4, latin + Width(kHebrew)},              // before alef: its right edge
      {5, latin + Width(u"\u05D1\u05D2")},       // before bet
      {6, latin + Width(u"\u05D2")},             // before gimel
      {7, latin},                                // after gimel: its left edge
  };
  for (const Case& c : cases) {
    SendMessageW(edit, EM_SETSEL, c.pos, c.pos);
    EXPECT_EQ(Caret().x, c.x) << "position " << c.pos;
  }
  DestroyWindow(edit);
}

TEST_F(EditTest, RightToLeftReadingAlignsRightAndTypesLeftwards) {
  const int cx = 200;
  HWND edit = Edit(ES_AUTOHSCROLL, u"", cx, 24, WS_EX_RTLREADING);
  EXPECT_EQ(Caret().x, cx);
  std::u16string typed;
  for (int i = 0; i < 3; ++i) {
    typed += kHebrew[i];
    Type(std::u16string(1, kHebrew[i]).c_str());
    EXPECT_EQ(Caret().x, cx - Width(typed)) << i;
  }
  // Left moves forward in right-to-left reading.
  Keys({}, VK_HOME);
  Keys({}, VK_LEFT);
  EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{1, 1}));
  EXPECT_EQ(Caret().x, cx - Width(u"\u05D0"));
  DestroyWindow(edit);
}

// In a mirrored window the DC flips x: left-aligned text shows at the right edge and
// still reads left to right, so the caret before the first character is the row's width
// from the (mirrored) origin and walks towards 0 as it moves forward.
TEST_F(EditTest, AMirroredEditKeepsTheReadingOrderOfItsText) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"abc", 200, 24, WS_EX_LAYOUTRTL);
  const std::u16string text = u"abc";
  for (size_t pos = 0; pos <= text.size(); ++pos) {
    SendMessageW(edit, EM_SETSEL, pos, pos);
    EXPECT_EQ(Caret().x, Width(text) - Width(text.substr(0, pos))) << pos;
  }
  // A click lands on the character under it.
  RECT client;
  GetClientRect(edit, &client);
  POINT screenB = ScreenPoint(edit, Width(u"c") + 1, 5);  // logical x: just inside 'b'
  host::Click(screenB.x, screenB.y);
  Pump();
  EXPECT_EQ(Selection(edit).first, 2u);
  DestroyWindow(edit);
}

TEST_F(EditTest, AlignmentStylesPlaceTheText) {
  struct Case { DWORD style; int caretAtEnd; };
  const int cx = 200, w = Width(u"abc");
  const Case cases[] = {{ES_LEFT, w}, {ES_CENTER, (cx - w) / 2 + w}, {ES_RIGHT, cx}};
  for (const Case& c : cases) {
    HWND edit = Edit(c.style | ES_MULTILINE, u"abc", cx, 60);
    SendMessageW(edit, EM_SETSEL, 3, 3);
    EXPECT_EQ(Caret().x, c.caretAtEnd) << c.style;
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, MultiLineLinesAnswerTheLineMessages) {
  HWND edit = Edit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, u"one\r\ntwo2\r\nthree", 200, 80);
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
  struct Case { int line; int index; int length; };
  for (Case c : {Case{0, 0, 3}, Case{1, 5, 4}, Case{2, 11, 5}}) {
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, c.line, 0), c.index);
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, c.index, 0), c.length);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, c.index + 1, 0), c.line);
  }
  EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 3, 0), -1);
  WCHAR buffer[8] = {};
  buffer[0] = 8;
  EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 1, LPARAM(buffer)), 4);
  EXPECT_EQ(std::u16string(buffer, 4), u"two2");
  // Typing Enter breaks the line; Down keeps the column.
  SendMessageW(edit, EM_SETSEL, 1, 1);
  Keys({}, VK_DOWN);
  EXPECT_EQ(Selection(edit).first, 6u);
  Keys({}, VK_RETURN);
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 4);
  EXPECT_EQ(TextOf(edit), u"one\r\nt\r\nwo2\r\nthree");
  // The caret's row and its place in the row.
  EXPECT_EQ(Caret().y, HIWORD(SendMessageW(edit, EM_POSFROMCHAR, 8, 0)));
  LRESULT hit = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(Width(u"wo") + 1, Caret().y + 1));
  EXPECT_EQ(LOWORD(hit), 10);  // after "wo"
  EXPECT_EQ(HIWORD(hit), 2);
  DestroyWindow(edit);
}

TEST_F(EditTest, WordWrapBreaksAtBlanksAndRewrapsOnChange) {
  const int cx = Width(u"abc abc") + 2;  // two words a row; the blank after them hangs
  HWND edit = Edit(ES_MULTILINE, u"abc abc abc abc abc", cx, 100);
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 8);
  EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 2, 0), 16);
  SendMessageW(edit, EM_SETSEL, 0, 4);
  SendMessageW(edit, EM_REPLACESEL, TRUE, LPARAM(u""));
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 8);
  // A word wider than the row is cut where the row is full.
  SendMessageW(edit, WM_SETTEXT, 0, LPARAM(u"abcabcabcabcabc"));
  EXPECT_GE(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
  DestroyWindow(edit);
}

TEST_F(EditTest, MarginsMoveTheText) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"ab");
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(6, 9));
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(6, 9));
  SendMessageW(edit, EM_SETSEL, 2, 2);
  EXPECT_EQ(Caret().x, 6 + Width(u"ab"));
  RECT format{};
  SendMessageW(edit, EM_GETRECT, 0, LPARAM(&format));
  EXPECT_EQ(format.left, 6);
  EXPECT_EQ(format.right, 200 - 9);
  DestroyWindow(edit);
}

TEST_F(EditTest, TheBorderFollowsTheStyleAddedLater) {
  HWND edit = Edit(ES_AUTOHSCROLL);
  struct Case { LONG style, exStyle; int border; };
  for (Case c : {Case{0, 0, 0}, Case{WS_BORDER, 0, 1}, Case{0, WS_EX_CLIENTEDGE, 2}}) {
    SetWindowLongW(edit, GWL_STYLE, (GetWindowLongW(edit, GWL_STYLE) & ~WS_BORDER) | c.style);
    SetWindowLongW(edit, GWL_EXSTYLE, c.exStyle);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_EQ(client.right, 200 - 2 * c.border) << c.border;
  }
  DestroyWindow(edit);
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"", 60);
  Type(u"a fairly long line of text");
  POINT caret = Caret();
  EXPECT_GT(caret.x, 0);
  EXPECT_LT(caret.x, 60);
  EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "first visible character";
  Keys({}, VK_HOME);
  EXPECT_EQ(Caret().x, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  DestroyWindow(edit);
}

TEST_F(EditTest, LineScrollMovesTheFirstVisibleLine) {
  HWND edit = Edit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, u"1\r\n2\r\n3\r\n4\r\n5\r\n6", 100, 30);
  EXPECT_TRUE(SendMessageW(edit, EM_LINESCROLL, 0, 3));
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  EXPECT_TRUE(SendMessageW(edit, EM_LINESCROLL, 0, 99));
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  HWND single = Edit(ES_AUTOHSCROLL);
  EXPECT_FALSE(SendMessageW(single, EM_LINESCROLL, 0, 1));
  DestroyWindow(single);
  DestroyWindow(edit);
}

TEST_F(EditTest, ManyEditsLeaveNothingBehind) {
  size_t carets = host::LiveHandles(HandleKind::Caret);
  for (int i = 0; i < 100; ++i) {
    HWND edit = Edit(i % 2 ? ES_MULTILINE : ES_AUTOHSCROLL, u"some text");
    Keys({VK_CONTROL}, 'A');
    Keys({VK_CONTROL}, 'C');
    Type(u"x");
    Keys({VK_CONTROL}, 'Z');
    UpdateWindow(edit);
    EXPECT_EQ(host::LiveHandles(HandleKind::Caret), carets + 1);
    DestroyWindow(edit);
  }
  EXPECT_EQ(host::LiveHandles(HandleKind::Caret), carets);
}

}  // namespace
}  // namespace talix::testing
