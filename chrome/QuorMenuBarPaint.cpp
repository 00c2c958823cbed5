#include "chrome/QuorMenuBarPaint.h"

#include "base/gdiplus_session.h"

#include <vector>

namespace talix::chrome {
namespace {

using namespace Gdiplus;

// GDI+ on a DC for one drawing call.
class Surface {
 public:
  explicit Surface(HDC dc) {
    if (session_.Started() && GdipCreateFromHDC(dc, &graphics_) != Ok) graphics_ = nullptr;
  }
  ~Surface() {
    if (graphics_) GdipDeleteGraphics(graphics_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  GpGraphics* get() const { return graphics_; }

 private:
  GdiplusSession session_;
  GpGraphics* graphics_ = nullptr;
};

GpBrush* SolidBrush(DWORD argb) {
  GpSolidFill* brush = nullptr;
  if (GdipCreateSolidFill(argb, &brush) != Ok) return nullptr;
  return reinterpret_cast<GpBrush*>(brush);
}

// (0, 0, cx, cy) less the single pixels of `skip`, as a GDI+ region; null on failure.
GpRegion* RegionWithout(int cx, int cy, const POINT* skip, int skipCount) {
  GpRect whole{0, 0, cx, cy};
  GpRegion* region = nullptr;
  if (GdipCreateRegionRectI(&whole, &region) != Ok) return nullptr;
  for (int i = 0; i < skipCount; ++i) {
    GpRect pixel{skip[i].x, skip[i].y, 1, 1};
    GdipCombineRegionRectI(region, &pixel, CombineModeExclude);
  }
  return region;
}

}  // namespace

void FillArgb(HDC dc, const RECT& rect, DWORD argb) {
  Surface surface(dc);
  GpBrush* brush = surface.get() ? SolidBrush(argb) : nullptr;
  if (!brush) return;
  GdipFillRectangleI(surface.get(), brush, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top);
  GdipDeleteBrush(brush);
}

void LineArgb(HDC dc, POINT from, POINT to, DWORD argb) {
  Surface surface(dc);
  GpPen* pen = nullptr;
  if (!surface.get() || GdipCreatePen1(argb, 1.0f, UnitPixel, &pen) != Ok) return;
  GdipDrawLineI(surface.get(), pen, from.x, from.y, to.x, to.y);
  GdipDeletePen(pen);
}

void PolygonArgb(HDC dc, const POINT* corners, int count, DWORD argb) {
  Surface surface(dc);
  GpBrush* brush = surface.get() ? SolidBrush(argb) : nullptr;
  if (!brush) return;
  std::vector<GpPoint> points;
  for (int i = 0; i < count; ++i) points.push_back(GpPoint{corners[i].x, corners[i].y});
  GdipFillPolygonI(surface.get(), brush, points.data(), count, FillModeAlternate);
  GdipDeleteBrush(brush);
}

void GradientWithoutPixels(HDC dc, int cx, int cy, DWORD top, DWORD bottom, const POINT* skip,
                           int skipCount) {
  Surface surface(dc);
  if (!surface.get() || cx <= 0 || cy <= 0) return;
  GpRect area{0, 0, cx, cy};
  GpLineGradient* gradient = nullptr;
  if (GdipCreateLineBrushFromRectWithAngleI(&area, top, bottom, 90.0f, FALSE, WrapModeTile,
                                            &gradient) != Ok)
    return;
  if (GpRegion* clip = RegionWithout(cx, cy, skip, skipCount)) {
    GdipSetClipRegion(surface.get(), clip, CombineModeReplace);
    GdipDeleteRegion(clip);
  }
  auto* brush = reinterpret_cast<GpBrush*>(gradient);
  GdipFillRectangleI(surface.get(), brush, 0, 0, cx, cy);
  GdipDeleteBrush(brush);
}

}  // namespace talix::chrome
