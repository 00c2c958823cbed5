// Arcs in paths: angles are measured clockwise from the x-axis (y grows downwards), the
// sweep turns the same way when positive, and the path joins consecutive arcs with
// straight lines.
#include "gdiplus_fixture.h"

#include <cmath>

namespace talix::gdiplus::testing {
namespace {

// The circle of radius 4 about (4, 4), the box (0, 0, 8, 8), drawn with a one-pixel pen.
struct ArcCase {
  REAL start, sweep;
  int quadrantX, quadrantY;  // +1 / -1: the side of the centre the arc lies on
  POINT ends[2];
};

const ArcCase kQuarters[] = {
    {0, 90, 1, 1, {{8, 4}, {4, 8}}},      // from (8, 4) down to (4, 8)
    {90, -90, 1, 1, {{8, 4}, {4, 8}}},    // the same quarter swept back
    {180, 90, -1, -1, {{0, 4}, {4, 0}}},  // from (0, 4) up to (4, 0)
    {270, 90, 1, -1, {{4, 0}, {8, 4}}},   // from (4, 0) to (8, 4)
};

class ArcTest : public GdiplusTest, public ::testing::WithParamInterface<ArcCase> {
 protected:
  std::string DrawArc(REAL start, REAL sweep) {
    GpGraphics* g = Surface(9, 9);
    GpPath* path = nullptr;
    EXPECT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    EXPECT_EQ(GdipAddPathArcI(path, 0, 0, 8, 8, start, sweep), Ok);
    PenOwner pen(kBlack, 1);
    EXPECT_EQ(GdipDrawPath(g, pen.pen, path), Ok);
    EXPECT_EQ(GdipDeletePath(path), Ok);
    EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
    graphics_ = nullptr;
    return Map();
  }
};

TEST_P(ArcTest, QuarterLightsAConnectedLineAlongItsQuarter) {
  const ArcCase& c = GetParam();
  std::string map = DrawArc(c.start, c.sweep);
  auto lit = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 9 && y < 9 && map[size_t(y) * 10 + size_t(x)] == '#';
  };
  for (POINT end : c.ends) EXPECT_TRUE(lit(end.x, end.y)) << end.x << "," << end.y;
  int count = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      if (!lit(x, y)) continue;
      ++count;
      // Every lit pixel's centre is within half a pixel's diagonal of the circle, on
      // the arc's side of the centre, and touches another lit pixel.
      EXPECT_LE(std::fabs(std::hypot(x - 4.0, y - 4.0) - 4.0), 0.75) << x << "," << y;
      EXPECT_GE((x - 4) * c.quadrantX, 0) << x << "," << y;
      EXPECT_GE((y - 4) * c.quadrantY, 0) << x << "," << y;
      bool touches = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) touches |= (dx || dy) && lit(x + dx, y + dy);
      EXPECT_TRUE(touches) << x << "," << y;
    }
  // A quarter of a circle of radius 4 spans at least 5 rows and 5 columns.
  EXPECT_GE(count, 5);
}

INSTANTIATE_TEST_SUITE_P(Quarters, ArcTest, ::testing::ValuesIn(kQuarters));

TEST_F(ArcTest, OppositeQuartersAreMirrorImages) {
  // 180..270 is 0..90 turned half way round the centre: (x, y) -> (8 - x, 8 - y).
  std::string lowerRight = DrawArc(0, 90), upperLeft = DrawArc(180, 90);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(lowerRight[size_t(y) * 10 + size_t(x)],
                upperLeft[size_t(8 - y) * 10 + size_t(8 - x)]) << x << "," << y;
}

TEST_F(GdiplusTest, RoundedRectangleOfArcsIsClosedAndSymmetric) {
  // Four corner arcs in 4x4 boxes of a 12 x 10 outline (0, 0)..(11, 9), as a rounded
  // outline is built: the straight sides lie on x = 0, x = 11, y = 0 and y = 9, and the
  // whole drawing is symmetric about both middle lines.
  GpGraphics* g = Surface(12, 10);
  GpPath* path = nullptr;
  ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
  ASSERT_EQ(GdipAddPathArcI(path, 0, 0, 4, 4, 180, 90), Ok);
  ASSERT_EQ(GdipAddPathArcI(path, 7, 0, 4, 4, 270, 90), Ok);
  ASSERT_EQ(GdipAddPathArcI(path, 7, 5, 4, 4, 0, 90), Ok);
  ASSERT_EQ(GdipAddPathArcI(path, 0, 5, 4, 4, 90, 90), Ok);
  ASSERT_EQ(GdipClosePathFigure(path), Ok);
  PenOwner pen(kBlack, 1);
  ASSERT_EQ(GdipDrawPath(g, pen.pen, path), Ok);
  EXPECT_EQ(GdipDeletePath(path), Ok);
  for (int x = 2; x <= 9; ++x) {
    EXPECT_EQ(At(x, 0), 0u) << "top side at " << x;
    EXPECT_EQ(At(x, 9), 0u) << "bottom side at " << x;
  }
  for (int y = 2; y <= 7; ++y) {
    EXPECT_EQ(At(0, y), 0u) << "left side at " << y;
    EXPECT_EQ(At(11, y), 0u) << "right side at " << y;
  }
  EXPECT_EQ(At(0, 0), 0xFFFFFFu) << "corners are rounded off";
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(At(x, y), At(11 - x, y)) << x << "," << y;
      EXPECT_EQ(At(x, y), At(x, 9 - y)) << x << "," << y;
    }
}

}  // namespace
}  // namespace talix::gdiplus::testing
