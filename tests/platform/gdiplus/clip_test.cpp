// Clipping: the graphics' clip region (set by replacing, intersecting or excluding) and
// the DC's own clip region both limit what is painted.
#include "gdiplus_fixture.h"

namespace talix::gdiplus::testing {
namespace {

class ClipTest : public GdiplusTest {
 protected:
  void FillAll() {
    BrushOwner brush(kBlack);
    ASSERT_EQ(GdipFillRectangleI(graphics_, brush.brush, 0, 0, cx_, cy_), Ok);
  }
};

TEST_F(ClipTest, RectangleWithCornersExcludedReplacesTheClip) {
  // The menu bar's hot look: a rectangle less its four corner pixels.
  GpGraphics* g = Surface(5, 4);
  GpRect whole{0, 0, 5, 4};
  GpRegion* region = nullptr;
  ASSERT_EQ(GdipCreateRegionRectI(&whole, &region), Ok);
  for (GpRect corner : {GpRect{0, 0, 1, 1}, GpRect{4, 0, 1, 1}, GpRect{4, 3, 1, 1},
                        GpRect{0, 3, 1, 1}})
    ASSERT_EQ(GdipCombineRegionRectI(region, &corner, CombineModeExclude), Ok);
  ASSERT_EQ(GdipSetClipRegion(g, region, CombineModeReplace), Ok);
  EXPECT_EQ(GdipDeleteRegion(region), Ok);  // the graphics keeps its own copy
  FillAll();
  EXPECT_EQ(Map(), Rows({".###.", "#####", "#####", ".###."}));
}

TEST_F(ClipTest, ReplaceDropsTheEarlierClipAndIntersectKeepsIt) {
  struct Case {
    CombineMode second;
    std::initializer_list<const char*> expected;
  };
  for (const Case& c : {Case{CombineModeReplace, {"......", "..####", "..####"}},
                        Case{CombineModeIntersect, {"......", "..##..", "..##.."}}}) {
    GpGraphics* g = Surface(6, 3);
    GpRect left{0, 0, 4, 3}, lower{2, 1, 4, 2};
    GpRegion *a = nullptr, *b = nullptr;
    ASSERT_EQ(GdipCreateRegionRectI(&left, &a), Ok);
    ASSERT_EQ(GdipCreateRegionRectI(&lower, &b), Ok);
    ASSERT_EQ(GdipSetClipRegion(g, a, CombineModeReplace), Ok);
    ASSERT_EQ(GdipSetClipRegion(g, b, c.second), Ok);
    GdipDeleteRegion(a);
    GdipDeleteRegion(b);
    FillAll();
    EXPECT_EQ(Map(), Rows(c.expected)) << "mode " << c.second;
    EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
    graphics_ = nullptr;
  }
}

TEST_F(ClipTest, RegionFromAGdiRegionHoldsItsPixels) {
  GpGraphics* g = Surface(6, 3);
  HRGN rgn = CreateRectRgn(0, 0, 2, 3);
  HRGN other = CreateRectRgn(4, 1, 6, 2);
  CombineRgn(rgn, rgn, other, RGN_OR);
  GpRegion* region = nullptr;
  ASSERT_EQ(GdipCreateRegionHrgn(rgn, &region), Ok);
  DeleteObject(rgn);
  DeleteObject(other);
  ASSERT_EQ(GdipSetClipRegion(g, region, CombineModeReplace), Ok);
  GdipDeleteRegion(region);
  FillAll();
  EXPECT_EQ(Map(), Rows({"##....", "##..##", "##...."}));
}

TEST_F(ClipTest, ResetClipLetsEverythingThrough) {
  GpGraphics* g = Surface(3, 1);
  GpRect one{0, 0, 1, 1};
  GpRegion* region = nullptr;
  ASSERT_EQ(GdipCreateRegionRectI(&one, &region), Ok);
  ASSERT_EQ(GdipSetClipRegion(g, region, CombineModeReplace), Ok);
  GdipDeleteRegion(region);
  ASSERT_EQ(GdipResetClip(g), Ok);
  FillAll();
  EXPECT_EQ(Map(), Rows({"###"}));
}

TEST_F(ClipTest, DcClipRegionLimitsThePaint) {
  GpGraphics* g = Surface(5, 3);
  (void)g;
  HRGN clip = CreateRectRgn(1, 1, 4, 3);
  SelectClipRgn(Dc(), clip);
  DeleteObject(clip);
  FillAll();
  EXPECT_EQ(Map(), Rows({".....", ".###.", ".###."}));
}

}  // namespace
}  // namespace talix::gdiplus::testing
