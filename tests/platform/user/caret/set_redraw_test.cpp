// WM_SETREDRAW through DefWindowProcW: while off, neither the window nor its children are
// invalidated or painted; turning it on repaints both whole.
#include "surface_fixture.h"

namespace talix::testing {
namespace {

class SetRedrawTest : public SurfaceTest {};

TEST_F(SetRedrawTest, OffDropsInvalidationOfTheWindowAndItsChildren) {
  HWND child = Window(window_, WS_CHILD | WS_VISIBLE, 10, 10, 30, 20);
  host::PumpMessagesUntilIdle();
  Received().clear();
  SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(window_, nullptr, TRUE);
  InvalidateRect(child, nullptr, TRUE);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(window_, &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
  host::PumpMessagesUntilIdle();
  UpdateWindow(window_);
  EXPECT_EQ(Paints(window_), 0);
  EXPECT_EQ(Paints(child), 0);

  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  host::PumpMessagesUntilIdle();
  EXPECT_EQ(Paints(window_), 1);
  EXPECT_EQ(Paints(child), 1);
  // Turning on what is on already repaints nothing.
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  host::PumpMessagesUntilIdle();
  EXPECT_EQ(Paints(window_), 1);
}

TEST_F(SetRedrawTest, OnRepaintsTheWholeWindowPixels) {
  SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  // Drawn behind the window's back: stays until the window paints again.
  HDC hdc = GetDC(window_);
  PatBlt(hdc, 0, 0, 100, 60, BLACKNESS);
  ReleaseDC(window_, hdc);
  InvalidateRect(window_, nullptr, TRUE);
  host::PumpMessagesUntilIdle();
  EXPECT_EQ(Pixel(window_, 50, 30), kBlack);
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  host::PumpMessagesUntilIdle();
  EXPECT_EQ(Pixel(window_, 0, 0), kWhite);
  EXPECT_EQ(Pixel(window_, 99, 59), kWhite);
}

TEST_F(SetRedrawTest, EditingCommandsReachDefWindowProcAsNothingToDo) {
  for (UINT msg : {WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO})
    EXPECT_EQ(SendMessageW(window_, msg, 0, 0), 0) << msg;
}

}  // namespace
}  // namespace talix::testing
