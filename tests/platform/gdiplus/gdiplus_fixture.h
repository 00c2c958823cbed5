// GDI+ drawing tests: GDI+ started for the test, a white 32-bit DIB to draw into, and its
// pixels as rows of characters ('.' white, '#' black, '?' anything else), so expected
// drawings are written out by hand.
#pragma once

#include "tests/support/dib_surface.h"

#include <gdiplus.h>
#include <talix/host_handles.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace talix::gdiplus::testing {

using namespace Gdiplus;

constexpr ARGB kBlack = 0xFF000000;

class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
    liveObjects_ = talix::host::LiveHandles(HandleKind::GdiplusObject);
  }
  void TearDown() override {
    if (graphics_) {
      EXPECT_EQ(GdipDeleteGraphics(graphics_), Ok);
    }
    EXPECT_EQ(talix::host::LiveHandles(HandleKind::GdiplusObject), liveObjects_)
        << "GDI+ objects leaked";
    GdiplusShutdown(token_);
  }

  // Graphics over a fresh white surface of this size (one per test).
  GpGraphics* Surface(int cx, int cy) {
    cx_ = cx;
    cy_ = cy;
    surface_ = std::make_unique<talix::testing::DibSurface>(cx, cy, 0xFFFFFF);
    EXPECT_EQ(GdipCreateFromHDC(surface_->dc(), &graphics_), Ok);
    return graphics_;
  }
  HDC Dc() const { return surface_->dc(); }
  uint32_t At(int x, int y) const { return surface_->At(x, y); }

  std::string Map() const {
    std::string out;
    for (int y = 0; y < cy_; ++y) {
      for (int x = 0; x < cx_; ++x) {
        uint32_t p = At(x, y);
        out += p == 0xFFFFFF ? '.' : p == 0 ? '#' : '?';
      }
      out += '\n';
    }
    return out;
  }

  static std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* row : rows) (out += row) += '\n';
    return out;
  }

  ULONG_PTR token_ = 0;
  size_t liveObjects_ = 0;
  GpGraphics* graphics_ = nullptr;
  std::unique_ptr<talix::testing::DibSurface> surface_;
  int cx_ = 0, cy_ = 0;
};

// Owners for the objects a test makes, deleted (and checked) at the end of the scope.
struct PenOwner {
  GpPen* pen = nullptr;
  PenOwner(ARGB colour, REAL width, PenAlignment alignment = PenAlignmentCenter) {
    EXPECT_EQ(GdipCreatePen1(colour, width, UnitWorld, &pen), Ok);
    EXPECT_EQ(GdipSetPenMode(pen, alignment), Ok);
  }
  ~PenOwner() { EXPECT_EQ(GdipDeletePen(pen), Ok); }
};

struct BrushOwner {
  GpBrush* brush = nullptr;
  explicit BrushOwner(ARGB colour) {
    GpSolidFill* solid = nullptr;
    EXPECT_EQ(GdipCreateSolidFill(colour, &solid), Ok);
    brush = reinterpret_cast<GpBrush*>(solid);
  }
  BrushOwner(const GpRect& rect, ARGB top, ARGB bottom, REAL angle) {
    GpLineGradient* line = nullptr;
    EXPECT_EQ(GdipCreateLineBrushFromRectWithAngleI(&rect, top, bottom, angle, FALSE,
                                                     WrapModeTile, &line),
              Ok);
    brush = reinterpret_cast<GpBrush*>(line);
  }
  ~BrushOwner() { EXPECT_EQ(GdipDeleteBrush(brush), Ok); }
};

}  // namespace talix::gdiplus::testing
