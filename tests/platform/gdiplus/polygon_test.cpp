// Polygon fills take the pixels whose centres lie inside; a centre on a left or top edge
// is inside, on a right or bottom edge outside, so a polygon of integer corners covers
// exactly the pixels of the same rectangle filled, and a diagonal edge steps one pixel
// per row.
#include "gdiplus_fixture.h"

namespace talix::gdiplus::testing {
namespace {

TEST_F(GdiplusTest, RectangularPolygonCoversWhatFillRectangleCovers) {
  GpGraphics* g = Surface(7, 5);
  BrushOwner brush(kBlack);
  GpPoint corners[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  ASSERT_EQ(GdipFillPolygonI(g, brush.brush, corners, 4, FillModeAlternate), Ok);
  std::string polygon = Map();
  EXPECT_EQ(polygon, Rows({".......", ".####..", ".####..", ".####..", "......."}));
  ASSERT_EQ(GdipFillRectangleI(g, brush.brush, 1, 1, 4, 3), Ok);
  EXPECT_EQ(Map(), polygon);
}

TEST_F(GdiplusTest, TriangleEdgesStepOnePixelPerRow) {
  // Row y meets the hypotenuse at x = 6 - y; the centres 0 .. 5 - y are inside, the one
  // on the edge is not, and row 6 (the bottom vertex's row) is left out.
  GpGraphics* g = Surface(7, 7);
  BrushOwner brush(kBlack);
  GpPoint corners[] = {{0, 0}, {6, 0}, {0, 6}};
  ASSERT_EQ(GdipFillPolygonI(g, brush.brush, corners, 3, FillModeAlternate), Ok);
  EXPECT_EQ(Map(), Rows({"######.", "#####..", "####...", "###....", "##.....", "#......",
                         "......."}));
}

TEST_F(GdiplusTest, FillModeDecidesOverlappingFigures) {
  // Two squares drawn the same way round in one path: the overlap is crossed twice, so
  // alternate leaves it out and winding fills it.
  struct Case {
    FillMode mode;
    char overlap;
  };
  for (Case c : {Case{FillModeAlternate, '.'}, Case{FillModeWinding, '#'}}) {
    GpGraphics* g = Surface(6, 6);
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath(c.mode, &path), Ok);
    for (int origin : {0, 2}) {
      GdipAddPathLineI(path, origin, origin, origin + 4, origin);
      GdipAddPathLineI(path, origin + 4, origin + 4, origin, origin + 4);
      GdipClosePathFigure(path);
    }
    BrushOwner brush(kBlack);
    ASSERT_EQ(GdipFillPath(g, brush.brush, path), Ok);
    EXPECT_EQ(GdipDeletePath(path), Ok);
    std::string middle(2, c.overlap);
    EXPECT_EQ(Map(), Rows({"####..", "####..", ("##" + middle + "##").c_str(),
                           ("##" + middle + "##").c_str(), "..####", "..####"}))
        << "fill mode " << c.mode;
    EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
    graphics_ = nullptr;
  }
}

}  // namespace
}  // namespace talix::gdiplus::testing
