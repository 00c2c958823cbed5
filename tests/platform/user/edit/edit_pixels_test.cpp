// The edit's plain look, pixel for pixel against the same text drawn apart: the window
// background and text, the selection in the highlight colours, and the colours a read
// only edit asks its parent for.
#include "edit_fixture.h"

#include <algorithm>

namespace talix::testing {
namespace {

constexpr int kCx = 120, kCy = 20;

struct Piece {
  const char16_t* text;
  bool selected;
};

// `pieces` drawn one after another from 0, 0 on a kCx x kCy COLOR_WINDOW background in
// the default GUI font, as pixels top row first.
std::vector<COLORREF> Reference(std::initializer_list<Piece> pieces) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kCx, kCy);
  ReleaseDC(nullptr, screen);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(hdc, bitmap);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  RECT all{0, 0, kCx, kCy};
  FillRect(hdc, &all, GetSysColorBrush(COLOR_WINDOW));
  int x = 0;
  for (const Piece& piece : pieces) {
    int n = int(std::char_traits<char16_t>::length(piece.text));
    SIZE size{};
    GetTextExtentPoint32W(hdc, piece.text, n, &size);
    SetTextColor(hdc, GetSysColor(piece.selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(piece.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT box{x, 0, x + size.cx, size.cy};
    ExtTextOutW(hdc, x, 0, ETO_OPAQUE, &box, piece.text, UINT(n), nullptr);
    x += size.cx;
  }
  std::vector<COLORREF> out;
  for (int y = 0; y < kCy; ++y)
    for (int px = 0; px < kCx; ++px) out.push_back(GetPixel(hdc, px, y));
  SelectObject(hdc, oldFont);
  SelectObject(hdc, oldBitmap);
  DeleteDC(hdc);
  DeleteObject(bitmap);
  return out;
}

TEST_F(EditTest, PlainTextLooksLikeTheTextDrawnApart) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"Hi there", kCx, kCy);
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(ClientPixels(edit), Reference({{u"Hi there", false}}));
  DestroyWindow(edit);
}

TEST_F(EditTest, TheSelectionShowsInTheHighlightColours) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"Hi there", kCx, kCy);
  SendMessageW(edit, EM_SETSEL, 3, 8);
  HideCaret(edit);
  EXPECT_EQ(ClientPixels(edit), Reference({{u"Hi ", false}, {u"there", true}}));
  // Without the focus the selection is hidden.
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(ClientPixels(edit), Reference({{u"Hi there", false}}));
  DestroyWindow(edit);
}

TEST_F(EditTest, PasswordsPaintTheMaskOnly) {
  HWND edit = Edit(ES_AUTOHSCROLL | ES_PASSWORD, u"abc", kCx, kCy);
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(ClientPixels(edit), Reference({{u"***", false}}));
  DestroyWindow(edit);
}

TEST_F(EditTest, ReadOnlyAsksForTheStaticColours) {
  struct Case { DWORD style; bool enabled; bool asksStatic; COLORREF background; };
  const Case cases[] = {
      {ES_AUTOHSCROLL, true, false, GetSysColor(COLOR_WINDOW)},
      {ES_AUTOHSCROLL | ES_READONLY, true, true, GetSysColor(COLOR_3DFACE)},
      {ES_AUTOHSCROLL, false, true, GetSysColor(COLOR_3DFACE)},
  };
  for (const Case& c : cases) {
    HWND edit = Edit(c.style, u"x", kCx, kCy);
    EnableWindow(edit, c.enabled);
    Parent().colourRequests.clear();
    InvalidateRect(edit, nullptr, TRUE);
    EXPECT_EQ(PixelOf(edit, kCx - 2, kCy - 2), c.background) << c.style << c.enabled;
    bool asked = std::count(Parent().colourRequests.begin(), Parent().colourRequests.end(),
                            UINT(WM_CTLCOLORSTATIC)) > 0;
    EXPECT_EQ(asked, c.asksStatic) << c.style << c.enabled;
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, RedrawOffHoldsThePaintingUntilTurnedOn) {
  HWND edit = Edit(ES_AUTOHSCROLL, u"old", kCx, kCy);
  SetFocus(parent_);
  Pump();
  SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
  SendMessageW(edit, WM_SETTEXT, 0, LPARAM(u"new"));
  EXPECT_EQ(ClientPixels(edit), Reference({{u"old", false}}));
  SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
  EXPECT_EQ(ClientPixels(edit), Reference({{u"new", false}}));
  DestroyWindow(edit);
}

}  // namespace
}  // namespace talix::testing
