// The line gradient from a rectangle at an angle: the colour at a pixel is the one at the
// pixel's centre, t = (y - top) / height down the rectangle at 90 degrees, each channel
// interpolated and rounded half up; beyond the rectangle the gradient repeats (tile).
#include "gdiplus_fixture.h"

namespace talix::gdiplus::testing {
namespace {

// Blue runs from 0 to 200 over 10 rows: row y has blue 20 * y (t = y / 10).
constexpr ARGB kFrom = 0xFF000000, kTo = 0xFF0000C8;

struct RowCase {
  int y;
  uint32_t colour;
};

TEST_F(GdiplusTest, VerticalGradientFirstMiddleAndLastRows) {
  GpGraphics* g = Surface(4, 10);
  BrushOwner brush(GpRect{0, 0, 4, 10}, kFrom, kTo, 90);
  ASSERT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 4, 10), Ok);
  // The first row is the start colour itself; the last is 9/10 of the way (the end
  // colour belongs to the next tile's first row).
  for (RowCase c : {RowCase{0, 0}, RowCase{5, 100}, RowCase{9, 180}}) {
    EXPECT_EQ(At(0, c.y), c.colour) << "row " << c.y;
    EXPECT_EQ(At(3, c.y), c.colour) << "row " << c.y;
  }
}

TEST_F(GdiplusTest, GradientRepeatsBeyondItsRectangle) {
  GpGraphics* g = Surface(2, 25);
  BrushOwner brush(GpRect{0, 0, 2, 10}, kFrom, kTo, 90);
  ASSERT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 2, 25), Ok);
  for (RowCase c : {RowCase{10, 0}, RowCase{15, 100}, RowCase{19, 180}, RowCase{20, 0},
                    RowCase{24, 80}})
    EXPECT_EQ(At(1, c.y), c.colour) << "row " << c.y;
}

TEST_F(GdiplusTest, GradientRectangleNeedNotStartAtTheFill) {
  // The brush's rectangle starts at y = 3: row 3 is t = 0, row 2 is t = -1/10, which
  // wraps to 9/10.
  GpGraphics* g = Surface(2, 6);
  BrushOwner brush(GpRect{0, 3, 2, 10}, kFrom, kTo, 90);
  ASSERT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 2, 6), Ok);
  EXPECT_EQ(At(0, 3), 0u);
  EXPECT_EQ(At(0, 2), 180u);
  EXPECT_EQ(At(0, 5), 40u);
}

TEST_F(GdiplusTest, GradientAtZeroDegreesRunsLeftToRight) {
  // 0 degrees: t = (x - left) / width; green 0 -> 200 over 10 columns.
  GpGraphics* g = Surface(10, 2);
  BrushOwner brush(GpRect{0, 0, 10, 2}, 0xFF000000, 0xFF00C800, 0);
  ASSERT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 10, 2), Ok);
  EXPECT_EQ(At(0, 1), 0u);
  EXPECT_EQ(At(5, 1), 100u << 8);
  EXPECT_EQ(At(9, 0), 180u << 8);
}

TEST_F(GdiplusTest, GradientRoundsEachChannelHalfUp) {
  // Red 0 -> 1 over 2 rows: row 1 is t = 1/2, red 0.5, rounded up to 1.
  GpGraphics* g = Surface(1, 2);
  BrushOwner brush(GpRect{0, 0, 1, 2}, 0xFF000000, 0xFF010000, 90);
  ASSERT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 1, 2), Ok);
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(At(0, 1), 0x010000u);
}

TEST_F(GdiplusTest, PenMadeFromAGradientPaintsWithIt) {
  // A one-pixel vertical line at x = 1 through the 10-row gradient takes each row's colour.
  GpGraphics* g = Surface(3, 10);
  BrushOwner brush(GpRect{0, 0, 3, 10}, kFrom, kTo, 90);
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen2(brush.brush, 1, UnitWorld, &pen), Ok);
  ASSERT_EQ(GdipDrawLineI(g, pen, 1, 0, 1, 9), Ok);
  EXPECT_EQ(GdipDeletePen(pen), Ok);
  EXPECT_EQ(At(1, 0), 0u);
  EXPECT_EQ(At(1, 7), 140u);
  EXPECT_EQ(At(0, 7), 0xFFFFFFu);
}

}  // namespace
}  // namespace talix::gdiplus::testing
