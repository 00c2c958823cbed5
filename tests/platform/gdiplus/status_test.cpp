// Status codes: a null, deleted or wrong kind of object, a bad enumeration value or a
// bad size is InvalidParameter and nothing is drawn; calls before start-up are
// GdiplusNotInitialized.
#include "gdiplus_fixture.h"

#include <functional>

namespace talix::gdiplus::testing {
namespace {

TEST_F(GdiplusTest, BadArgumentsAreInvalidParameter) {
  GpGraphics* g = Surface(4, 4);
  BrushOwner brush(kBlack);
  PenOwner pen(kBlack, 1);
  GpPath* path = nullptr;
  ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
  GpPen* deletedPen = nullptr;
  ASSERT_EQ(GdipCreatePen1(kBlack, 1, UnitWorld, &deletedPen), Ok);
  ASSERT_EQ(GdipDeletePen(deletedPen), Ok);
  auto* penAsBrush = reinterpret_cast<GpBrush*>(pen.pen);
  GpRect flat{0, 0, 4, 0};
  GpPoint point{0, 0};
  GpLineGradient* line = nullptr;
  GpPen* made = nullptr;
  GpGraphics* other = nullptr;

  struct Case {
    const char* name;
    std::function<GpStatus()> call;
  };
  const Case cases[] = {
      {"null graphics", [&] { return GdipFillRectangleI(nullptr, brush.brush, 0, 0, 1, 1); }},
      {"null brush", [&] { return GdipFillRectangleI(g, nullptr, 0, 0, 1, 1); }},
      {"pen for a brush", [&] { return GdipFillRectangleI(g, penAsBrush, 0, 0, 1, 1); }},
      {"deleted pen", [&] { return GdipDrawLineI(g, deletedPen, 0, 0, 3, 3); }},
      {"delete deleted pen", [&] { return GdipDeletePen(deletedPen); }},
      {"delete pen as brush", [&] { return GdipDeleteBrush(penAsBrush); }},
      {"made-up graphics", [&] {
         return GdipDrawLineI(reinterpret_cast<GpGraphics*>(uintptr_t(0x1234)), pen.pen, 0, 0,
                              1, 1);
       }},
      {"graphics of no DC", [&] { return GdipCreateFromHDC(nullptr, &other); }},
      {"graphics into null", [&] { return GdipCreateFromHDC(Dc(), nullptr); }},
      {"flat gradient rectangle", [&] {
         return GdipCreateLineBrushFromRectWithAngleI(&flat, 0, 0, 90, FALSE, WrapModeTile, &line);
       }},
      {"clamped line gradient", [&] {
         GpRect r{0, 0, 4, 4};
         return GdipCreateLineBrushFromRectWithAngleI(&r, 0, 0, 90, FALSE, WrapModeClamp, &line);
       }},
      {"negative pen width", [&] { return GdipCreatePen1(kBlack, -1, UnitWorld, &made); }},
      {"pen in display units", [&] { return GdipCreatePen1(kBlack, 1, UnitDisplay, &made); }},
      {"unknown pen alignment", [&] { return GdipSetPenMode(pen.pen, PenAlignment(7)); }},
      {"unknown fill mode", [&] {
         return GdipFillPolygonI(g, brush.brush, &point, 1, FillMode(5));
       }},
      {"no points", [&] { return GdipFillPolygonI(g, brush.brush, nullptr, 3, FillModeWinding); }},
      {"negative arc box", [&] { return GdipAddPathArcI(path, 0, 0, -2, 2, 0, 90); }},
      {"draw a brush as a path", [&] {
         return GdipDrawPath(g, pen.pen, reinterpret_cast<GpPath*>(brush.brush));
       }},
      {"clip with no region", [&] { return GdipSetClipRegion(g, nullptr, CombineModeReplace); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), InvalidParameter) << c.name;
  EXPECT_EQ(line, nullptr);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(Map(), Rows({"....", "....", "....", "...."})) << "nothing drawn";
  EXPECT_EQ(GdipDeletePath(path), Ok);
}

TEST_F(GdiplusTest, GraphicsOverADeletedDcFailsWithoutDrawing) {
  HDC dc = CreateCompatibleDC(nullptr);
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
  DeleteDC(dc);
  BrushOwner brush(kBlack);
  EXPECT_EQ(GdipFillRectangleI(g, brush.brush, 0, 0, 1, 1), Win32Error);
  EXPECT_EQ(GdipDeleteGraphics(g), Ok);
}

TEST(GdiplusStartupTest, StartupArgumentsAreChecked) {
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
  EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
  input.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
  input.GdiplusVersion = 1;
  input.SuppressBackgroundThread = TRUE;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), InvalidParameter)
      << "without the background thread the hooks must have somewhere to go";
  GdiplusStartupOutput output{};
  ASSERT_EQ(GdiplusStartup(&token, &input, &output), Ok);
  ASSERT_NE(output.NotificationHook, nullptr);
  ULONG_PTR hookToken = 1;
  EXPECT_EQ(output.NotificationHook(&hookToken), Ok);
  output.NotificationUnhook(hookToken);
  GdiplusShutdown(token);
}

}  // namespace
}  // namespace talix::gdiplus::testing
