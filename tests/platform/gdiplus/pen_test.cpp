// Pens of one and two pixels, centred and inset, on rectangles and lines. Pixel centres
// have integer coordinates: a one-pixel pen lights the pixels through which the line
// runs, end points included; a two-pixel pen covers the band of its width, taking the
// pixels whose centres lie in the band (a centre on the band's top or left edge is in,
// on its bottom or right edge out).
#include "gdiplus_fixture.h"

namespace talix::gdiplus::testing {
namespace {

enum class Shape { Rectangle, Line };

struct PenCase {
  const char* name;
  REAL width;
  PenAlignment alignment;
  Shape shape;
  int a, b, c, d;  // rectangle x, y, width, height; line x1, y1, x2, y2
  std::initializer_list<const char*> expected;
};

const PenCase kCases[] = {
    // The outline runs through x = 1 and x = 5, y = 1 and y = 4: a 1-wide pen lights them.
    {"one pixel rectangle centred", 1, PenAlignmentCenter, Shape::Rectangle, 1, 1, 4, 3,
     {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
    // One-pixel pens are not moved by their alignment.
    {"one pixel rectangle inset", 1, PenAlignmentInset, Shape::Rectangle, 1, 1, 4, 3,
     {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
    // The outline runs through x = 2, x = 6, y = 2, y = 5; the pen covers [1, 7] x [1, 6]
    // less [3, 5] x [3, 4]: centres 1..6 x 1..5 less 3..4 x 3.
    {"two pixel rectangle centred", 2, PenAlignmentCenter, Shape::Rectangle, 2, 2, 4, 3,
     {"........", ".######.", ".######.", ".##..##.", ".######.", ".######."}},
    // Inside [0, 6] x [0, 5], two pixels deep: outer centres 0..5 and 0..4, hole 2..3 x 2.
    {"two pixel rectangle inset", 2, PenAlignmentInset, Shape::Rectangle, 0, 0, 6, 5,
     {"######..", "######..", "##..##..", "######..", "######..", "........"}},
    {"one pixel horizontal line, both ends", 1, PenAlignmentCenter, Shape::Line, 1, 2, 5, 2,
     {"........", "........", ".#####..", "........", "........", "........"}},
    {"one pixel diagonal line", 1, PenAlignmentCenter, Shape::Line, 1, 1, 4, 4,
     {"........", ".#......", "..#.....", "...#....", "....#...", "........"}},
    // Band y in [1, 3], x in [1, 5] with flat ends: centres y 1, 2 and x 1..4.
    {"two pixel horizontal line", 2, PenAlignmentCenter, Shape::Line, 1, 2, 5, 2,
     {"........", ".####...", ".####...", "........", "........", "........"}},
    // A line has no inside: an inset pen draws it centred.
    {"two pixel vertical line inset", 2, PenAlignmentInset, Shape::Line, 3, 1, 3, 4,
     {"........", "..##....", "..##....", "..##....", "........", "........"}},
};

class PenTest : public GdiplusTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenTest, LightsThePixelsOfTheDocumentedRules) {
  const PenCase& c = GetParam();
  GpGraphics* g = Surface(8, 6);
  PenOwner pen(kBlack, c.width, c.alignment);
  if (c.shape == Shape::Rectangle)
    ASSERT_EQ(GdipDrawRectangleI(g, pen.pen, c.a, c.b, c.c, c.d), Ok);
  else
    ASSERT_EQ(GdipDrawLineI(g, pen.pen, c.a, c.b, c.c, c.d), Ok);
  EXPECT_EQ(Map(), Rows(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PenTest, ::testing::ValuesIn(kCases));

TEST_F(GdiplusTest, OutlineOfAWholeSurfaceAtSizeLessOneIsItsEdge) {
  // The window background's outline: (0, 0, cx - 1, cy - 1) with a one-pixel inset pen.
  GpGraphics* g = Surface(6, 4);
  PenOwner pen(kBlack, 1, PenAlignmentInset);
  ASSERT_EQ(GdipDrawRectangleI(g, pen.pen, 0, 0, 5, 3), Ok);
  EXPECT_EQ(Map(), Rows({"######", "#....#", "#....#", "######"}));
}

TEST_F(GdiplusTest, TranslucentPenPaintsOverlappingSegmentsOnce) {
  // Black at alpha 128 over white: 255 * (255 - 128) / 255 = 127 per channel; a pixel
  // painted twice would come out darker (63).
  GpGraphics* g = Surface(6, 6);
  PenOwner pen(0x80000000, 1);
  ASSERT_EQ(GdipDrawRectangleI(g, pen.pen, 1, 1, 3, 3), Ok);
  EXPECT_EQ(At(1, 1), 0x7F7F7Fu);  // a corner, shared by two sides
  EXPECT_EQ(At(2, 1), 0x7F7F7Fu);
  EXPECT_EQ(At(2, 2), 0xFFFFFFu);
}

}  // namespace
}  // namespace talix::gdiplus::testing
