// The DC's coordinates: the viewport and window origins move the drawing, and a
// right-to-left DC mirrors it across its width (pixel x lands on width - 1 - x), so a
// drawing on a mirrored DC is the mirror image of the same drawing on a plain one.
#include "gdiplus_fixture.h"

namespace talix::gdiplus::testing {
namespace {

void DrawSample(GpGraphics* g) {
  BrushOwner brush(kBlack);
  PenOwner pen(kBlack, 1);
  EXPECT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 2, 1), Ok);
  EXPECT_EQ(GdipDrawLineI(g, pen.pen, 0, 2, 3, 2), Ok);
  GpPoint triangle[] = {{0, 3}, {3, 3}, {0, 6}};
  EXPECT_EQ(GdipFillPolygonI(g, brush.brush, triangle, 3, FillModeAlternate), Ok);
}

TEST_F(GdiplusTest, MirroredDcDrawsTheMirrorImage) {
  GpGraphics* plain = Surface(7, 6);
  DrawSample(plain);
  std::string ltr = Map();
  EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
  graphics_ = nullptr;

  Surface(7, 6);
  EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
  SetLayout(Dc(), LAYOUT_RTL);
  ASSERT_EQ(GdipCreateFromHDC(Dc(), &graphics_), Ok);
  DrawSample(graphics_);
  std::string rtl = Map();

  EXPECT_EQ(ltr, Rows({"##.....", ".......", "####...", "###....", "##.....", "#......"}));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(rtl[size_t(y) * 8 + size_t(6 - x)], ltr[size_t(y) * 8 + size_t(x)])
          << x << "," << y;
}

TEST_F(GdiplusTest, MirroredGradientRunsFromTheRight) {
  // At 0 degrees the gradient starts at logical x = 0, which is the rightmost pixel.
  Surface(10, 1);
  EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
  SetLayout(Dc(), LAYOUT_RTL);
  ASSERT_EQ(GdipCreateFromHDC(Dc(), &graphics_), Ok);
  BrushOwner brush(GpRect{0, 0, 10, 1}, 0xFF000000, 0xFF0000C8, 0);
  ASSERT_EQ(GdipFillRectangleI(graphics_, brush.brush, 0, 0, 10, 1), Ok);
  EXPECT_EQ(At(9, 0), 0u);
  EXPECT_EQ(At(0, 0), 180u);
}

TEST_F(GdiplusTest, OriginsMoveTheDrawing) {
  struct Case {
    POINT viewport, window;
    std::initializer_list<const char*> expected;
  };
  const Case cases[] = {
      {{2, 1}, {0, 0}, {"......", "..##..", "..##..", "......"}},
      // Window origin (1, 0): logical x = 1 is device x = 0.
      {{0, 0}, {1, 0}, {"#.....", "#.....", "......", "......"}},
      {{3, 2}, {1, 1}, {"......", "..##..", "..##..", "......"}},
  };
  for (const Case& c : cases) {
    Surface(6, 4);
    SetViewportOrgEx(Dc(), c.viewport.x, c.viewport.y, nullptr);
    SetWindowOrgEx(Dc(), c.window.x, c.window.y, nullptr);
    BrushOwner brush(kBlack);
    ASSERT_EQ(GdipFillRectangleI(graphics_, brush.brush, 0, 0, 2, 2), Ok);
    EXPECT_EQ(Map(), Rows(c.expected));
    EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
    graphics_ = nullptr;
  }
}

}  // namespace
}  // namespace talix::gdiplus::testing
