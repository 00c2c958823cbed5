// The skinned edit's frame: the outline drawn over the border (a closed one-pixel frame
// for a one-pixel border), the parent painting the edit's background, the graphical
// state, the border painted without touching the text, and the control's life.
#include "forms_fixture.h"

#include "controls/QuorEditCtrl.h"
#include "draw/QuorGraphics.h"

#include <memory>

namespace formstest {
namespace {

constexpr uint32_t kOutline = 0x9A9B9B;
constexpr uint32_t kSurfaceColor = 0x203040;

class EditOutlineTest : public FormsTest {
 protected:
  void TearDown() override {
    control_.reset();
    FormsTest::TearDown();
  }

  // A native edit (1-pixel border once skinned) at (20, 20) of the parent, skinned.
  CQuorEditCtrl& MakeEdit(const char16_t* text = u"", DWORD style = 0) {
    HWND edit = CreateWindowExW(0, u"Edit", text, WS_CHILD | WS_VISIBLE | style, 20, 20, 120, 24,
                                parent_, HMENU(INT_PTR(9)), nullptr, nullptr);
    EXPECT_TRUE(edit);
    control_ = std::make_unique<CQuorEditCtrl>();
    EXPECT_TRUE(control_->SubclassWindow(edit));
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return *control_;
  }

  std::unique_ptr<CQuorEditCtrl> control_;
};

// Arcs in 1 x 1 boxes joined by lines: every outline pixel lies on the window's outer
// ring, and every row and column of the ring's sides carries the outline.
TEST_F(EditOutlineTest, OnePixelBorderGivesAOnePixelFrame) {
  CQuorEditCtrl& edit = MakeEdit();
  EXPECT_TRUE(GetWindowLongW(edit.m_hWnd, GWL_STYLE) & WS_BORDER);
  RECT window{};
  GetWindowRect(edit.m_hWnd, &window);
  const int cx = window.right - window.left, cy = window.bottom - window.top;
  RECT client{};
  GetClientRect(edit.m_hWnd, &client);
  ASSERT_EQ(cx - client.right, 2) << "a one-pixel border on each side";
  Surface surface(cx, cy, kSurfaceColor);
  CQuorGraphics graphics(surface.dc());
  edit.GetSkin()->Draw(&edit, &graphics, cx, cy);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      const bool ring = x <= 1 || y <= 1 || x >= cx - 2 || y >= cy - 2;
      if (!ring) {
        EXPECT_EQ(surface.At(x, y), kSurfaceColor) << x << "," << y;
      }
    }
  auto inked = [&](int x, int y) { return surface.At(x, y) == kOutline; };
  for (int y = 2; y < cy - 2; ++y) {
    EXPECT_TRUE(inked(0, y) || inked(1, y)) << "left side, row " << y;
    EXPECT_TRUE(inked(cx - 1, y) || inked(cx - 2, y)) << "right side, row " << y;
  }
  for (int x = 2; x < cx - 2; ++x) {
    EXPECT_TRUE(inked(x, 0) || inked(x, 1)) << "top side, column " << x;
    EXPECT_TRUE(inked(x, cy - 1) || inked(x, cy - 2)) << "bottom side, column " << x;
  }
}

TEST_F(EditOutlineTest, ParentPaintsTheBackgroundAndTheBorderIsTheOutline) {
  CQuorEditCtrl& edit = MakeEdit();
  TakeRepaints();
  RedrawWindow(edit.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  Settle();
  const auto requests = TakeRepaints();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].child, edit.m_hWnd);
  RECT client{};
  GetClientRect(edit.m_hWnd, &client);
  EXPECT_EQ(requests[0].rcPaint.right, client.right);
  EXPECT_EQ(requests[0].rcPaint.bottom, client.bottom);
  EXPECT_EQ(edit.GetGraphicalState(), eEditBoxEnabled);
  // The border (outside the client area, which the edit paints) shows the outline.
  int outlined = 0;
  for (int y = -1; y <= client.bottom; ++y)
    for (int x : {-1, int(client.right)}) outlined += ScreenPixel(edit.m_hWnd, x, y) == kOutline;
  EXPECT_GT(outlined, client.bottom / 2);
}

// The border is drawn around the text, never over it.
TEST_F(EditOutlineTest, BorderPaintLeavesTheTextAlone) {
  CQuorEditCtrl& edit = MakeEdit(u"WWWWWWWW");
  Settle();
  HWND top = parent_;
  talix::host::CapturedImage before;
  ASSERT_TRUE(talix::host::CaptureWindow(top, &before));
  SendMessageW(edit.m_hWnd, WM_NCPAINT, 1, 0);
  talix::host::CapturedImage after;
  ASSERT_TRUE(talix::host::CaptureWindow(top, &after));
  EXPECT_EQ(before.pixels, after.pixels);
}

TEST_F(EditOutlineTest, DisabledReportsStateZeroAndLooksTheSame) {
  CQuorEditCtrl& edit = MakeEdit();
  Settle();
  const uint32_t enabledCorner = ScreenPixel(edit.m_hWnd, -1, 5);
  EnableWindow(edit.m_hWnd, FALSE);
  RedrawWindow(edit.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  Settle();
  EXPECT_EQ(edit.GetGraphicalState(), eEditBoxDisabled);
  EXPECT_EQ(ScreenPixel(edit.m_hWnd, -1, 5), enabledCorner);
}

TEST_F(EditOutlineTest, WithoutAParentTheEraseIsLeftAlone) {
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_POPUP | WS_VISIBLE, 0, 0, 80, 20, nullptr,
                              nullptr, nullptr, nullptr);
  CQuorEditCtrl control;
  ASSERT_TRUE(control.SubclassWindow(edit));
  Surface surface(80, 20, kSurfaceColor);
  EXPECT_EQ(SendMessageW(edit, WM_ERASEBKGND, WPARAM(surface.dc()), 0), 1);
  EXPECT_EQ(surface.At(10, 10), kSurfaceColor);
  DestroyWindow(edit);
}

TEST_F(EditOutlineTest, SubclassedPaintedAndDestroyedManyTimesLeavesNothing) {
  for (int i = 0; i < 100; ++i) {
    MakeEdit(u"text");
    Settle();
    DestroyWindow(control_->m_hWnd);
    control_.reset();
  }
}

}  // namespace
}  // namespace formstest
