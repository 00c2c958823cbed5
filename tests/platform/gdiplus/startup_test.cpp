// Start-up is counted by token: GDI+ works while any token handed out is live, and a
// token shut down twice, or one never handed out, changes nothing.
#include <gdiplus.h>

#include <gtest/gtest.h>

namespace {

using namespace Gdiplus;

// Whether GDI+ answers: making (and deleting) a brush works only while it is started.
GpStatus Probe() {
  GpSolidFill* brush = nullptr;
  GpStatus status = GdipCreateSolidFill(0xFF000000, &brush);
  if (status == Ok) GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  return status;
}

ULONG_PTR Start() {
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  return token;
}

TEST(GdiplusTokenTest, NotStartedCallsSayNotInitialized) {
  EXPECT_EQ(Probe(), GdiplusNotInitialized);
  GpGraphics* g = reinterpret_cast<GpGraphics*>(uintptr_t(1));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GdipCreateFromHDC(dc, &g), GdiplusNotInitialized);
  EXPECT_EQ(g, nullptr);
  DeleteDC(dc);
}

TEST(GdiplusTokenTest, StaysStartedUntilTheLastTokenIsShutDown) {
  ULONG_PTR first = Start(), second = Start();
  EXPECT_NE(first, second);
  GdiplusShutdown(first);
  EXPECT_EQ(Probe(), Ok) << "the second token still holds GDI+";
  GdiplusShutdown(first);
  EXPECT_EQ(Probe(), Ok) << "a repeated shut-down is ignored";
  GdiplusShutdown(second + 1000);
  GdiplusShutdown(0);
  EXPECT_EQ(Probe(), Ok) << "unknown tokens are ignored";
  GdiplusShutdown(second);
  EXPECT_EQ(Probe(), GdiplusNotInitialized);
}

TEST(GdiplusTokenTest, ObjectsCanBeDeletedAfterShutDown) {
  ULONG_PTR token = Start();
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), Ok);
  GdiplusShutdown(token);
  EXPECT_EQ(GdipSetPenMode(pen, PenAlignmentInset), GdiplusNotInitialized);
  EXPECT_EQ(GdipDeletePen(pen), Ok);
}

}  // namespace
