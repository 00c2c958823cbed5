// The caret: its life and count, its inverted pixels, blinking on the virtual clock,
// nesting of HideCaret/ShowCaret and its behaviour around painting.
#include "surface_fixture.h"

namespace talix::testing {
namespace {

class CaretTest : public SurfaceTest {
 protected:
  // A 2 x 10 solid caret at 20, 10, shown.
  void ShowSolidCaret() {
    ASSERT_TRUE(CreateCaret(window_, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(20, 10));
    ASSERT_TRUE(ShowCaret(window_));
  }
  // Whether the caret's pixels are inverted now (white window, solid caret).
  bool CaretDrawn() {
    COLORREF corner = Pixel(window_, 20, 10), far = Pixel(window_, 21, 19);
    EXPECT_EQ(corner, far) << "caret half drawn";
    EXPECT_EQ(Pixel(window_, 22, 10), kWhite) << "inverted beyond the caret";
    return corner == kBlack;
  }
  void Advance(UINT ms) {
    host::AdvanceClock(ms);
    host::PumpMessagesUntilIdle();
  }
  void TearDown() override {
    SetCaretBlinkTime(530);
    SurfaceTest::TearDown();
  }
};

TEST_F(CaretTest, IsCountedWhileItLivesAndKeepsItsPosition) {
  size_t before = host::LiveHandles(HandleKind::Caret);
  POINT pt{};
  EXPECT_FALSE(GetCaretPos(&pt)) << "no caret yet";
  ASSERT_TRUE(CreateCaret(window_, nullptr, 1, 12));
  EXPECT_EQ(host::LiveHandles(HandleKind::Caret), before + 1);
  ASSERT_TRUE(SetCaretPos(7, 3));
  ASSERT_TRUE(GetCaretPos(&pt));
  EXPECT_EQ(pt.x, 7);
  EXPECT_EQ(pt.y, 3);
  // A second caret replaces the first: still one per thread.
  ASSERT_TRUE(CreateCaret(window_, nullptr, 2, 12));
  EXPECT_EQ(host::LiveHandles(HandleKind::Caret), before + 1);
  EXPECT_TRUE(DestroyCaret());
  EXPECT_FALSE(DestroyCaret());
  EXPECT_EQ(host::LiveHandles(HandleKind::Caret), before);
}

TEST_F(CaretTest, IsMadeHiddenAndShowsByInversion) {
  ASSERT_TRUE(CreateCaret(window_, nullptr, 2, 10));
  ASSERT_TRUE(SetCaretPos(20, 10));
  host::PumpMessagesUntilIdle();
  EXPECT_FALSE(CaretDrawn());
  ASSERT_TRUE(ShowCaret(window_));
  EXPECT_TRUE(CaretDrawn());
  ASSERT_TRUE(DestroyCaret());
  EXPECT_FALSE(CaretDrawn()) << "destroying takes the pixels back";
}

TEST_F(CaretTest, BlinksOnTheClockAndRestartsWhenMoved) {
  ShowSolidCaret();
  const UINT blink = GetCaretBlinkTime();
  Advance(blink - 1);
  EXPECT_TRUE(CaretDrawn());
  Advance(1);
  EXPECT_FALSE(CaretDrawn());
  Advance(blink);
  EXPECT_TRUE(CaretDrawn());
  Advance(blink);
  EXPECT_FALSE(CaretDrawn());
  // Moving shows the caret at once at its new place and starts a full period.
  ASSERT_TRUE(SetCaretPos(40, 10));
  EXPECT_EQ(Pixel(window_, 40, 10), kBlack);
  EXPECT_EQ(Pixel(window_, 20, 10), kWhite);
  Advance(blink - 1);
  EXPECT_EQ(Pixel(window_, 40, 10), kBlack);
  DestroyCaret();
}

TEST_F(CaretTest, DoesNotBlinkWithAnInfiniteBlinkTime) {
  ASSERT_TRUE(SetCaretBlinkTime(INFINITE));
  EXPECT_EQ(GetCaretBlinkTime(), INFINITE);
  ShowSolidCaret();
  Advance(5000);
  EXPECT_TRUE(CaretDrawn());
  DestroyCaret();
}

TEST_F(CaretTest, HideAndShowNest) {
  ShowSolidCaret();
  ASSERT_TRUE(HideCaret(window_));
  ASSERT_TRUE(HideCaret(nullptr));  // null: the thread's caret, wherever it is
  EXPECT_FALSE(CaretDrawn());
  ASSERT_TRUE(ShowCaret(window_));
  EXPECT_FALSE(CaretDrawn()) << "one HideCaret still unmatched";
  Advance(GetCaretBlinkTime() * 2);
  EXPECT_FALSE(CaretDrawn()) << "a hidden caret does not blink";
  ASSERT_TRUE(ShowCaret(window_));
  EXPECT_TRUE(CaretDrawn());
  EXPECT_FALSE(ShowCaret(window_)) << "more ShowCaret than HideCaret";
  DestroyCaret();
}

TEST_F(CaretTest, BelongsToOneWindow) {
  HWND other = Window(nullptr, WS_POPUP | WS_VISIBLE, 200, 10, 50, 50);
  ShowSolidCaret();
  EXPECT_FALSE(HideCaret(other));
  EXPECT_FALSE(ShowCaret(other));
  EXPECT_FALSE(CreateCaret(nullptr, nullptr, 1, 1));
  DestroyWindow(other);
  DestroyCaret();
}

TEST_F(CaretTest, SurvivesPaintingInsideAndOutsideTheUpdateRegion) {
  ShowSolidCaret();
  const RECT cases[] = {
      {0, 0, 100, 60},   // the caret inside: the painting covers it
      {50, 0, 100, 60},  // the caret outside: it is taken off and put back
      {0, 0, 21, 60},    // half inside
  };
  for (const RECT& area : cases) {
    InvalidateRect(window_, &area, TRUE);
    UpdateWindow(window_);
    EXPECT_TRUE(CaretDrawn()) << area.left << ".." << area.right;
    EXPECT_EQ(Pixel(window_, 19, 10), kWhite);
  }
  DestroyCaret();
}

TEST_F(CaretTest, GoesWithItsWindow) {
  size_t before = host::LiveHandles(HandleKind::Caret);
  ShowSolidCaret();
  DestroyWindow(window_);
  EXPECT_EQ(host::LiveHandles(HandleKind::Caret), before);
  POINT pt;
  EXPECT_FALSE(GetCaretPos(&pt));
  Advance(GetCaretBlinkTime() * 2);  // no blink reaches a window that is gone
}

TEST_F(CaretTest, InvertsWithTheCallersBitmap) {
  // A 4 x 4 white bitmap XORed over white leaves black; the caret's size is the bitmap's.
  HDC screen = GetDC(nullptr);
  HBITMAP shape = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, shape);
  PatBlt(memory, 0, 0, 4, 4, WHITENESS);
  SelectObject(memory, old);
  DeleteDC(memory);
  ASSERT_TRUE(CreateCaret(window_, shape, 1, 1));
  SetCaretPos(30, 30);
  ShowCaret(window_);
  EXPECT_EQ(Pixel(window_, 33, 33), kBlack);
  EXPECT_EQ(Pixel(window_, 34, 33), kWhite);
  DestroyCaret();
  EXPECT_EQ(Pixel(window_, 33, 33), kWhite);
  DeleteObject(shape);  // the bitmap stays the caller's
}

}  // namespace
}  // namespace talix::testing
