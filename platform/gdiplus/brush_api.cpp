// Solid and line-gradient brushes.
#include "platform/gdiplus/objects.h"

#include <cmath>

using namespace talix::gdiplus;

namespace {

// A line gradient repeats itself; clamping is not a mode line gradients have.
bool IsLineWrapMode(WrapMode mode) { return mode >= WrapModeTile && mode <= WrapModeTileFlipXY; }

}  // namespace

GpStatus WINAPI Gdiplus::GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!brush) return InvalidParameter;
  *brush = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  auto object = std::make_shared<SolidBrushObject>();
  object->colour = color;
  void* value = AddObject(std::move(object));
  if (!value) return OutOfMemory;
  *brush = ToHandle<GpSolidFill>(value);
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipCreateLineBrushFromRectWithAngle(
    const GpRectF* rect, ARGB color1, ARGB color2, REAL angle, BOOL /*isAngleScalable*/,
    GpWrapMode wrapMode, GpLineGradient** lineGradient) {
  // Whether the angle scales only matters under a world transform, which graphics here
  // never have.
  if (!rect || !lineGradient) return InvalidParameter;
  *lineGradient = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  if (!(rect->Width > 0) || !(rect->Height > 0) || !std::isfinite(angle)) return InvalidParameter;
  if (!IsLineWrapMode(wrapMode)) return InvalidParameter;
  auto object = std::make_shared<LineBrushObject>();
  object->rect = *rect;
  object->colours[0] = color1;
  object->colours[1] = color2;
  object->angle = angle;
  object->wrap = wrapMode;
  void* value = AddObject(std::move(object));
  if (!value) return OutOfMemory;
  *lineGradient = ToHandle<GpLineGradient>(value);
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipCreateLineBrushFromRectWithAngleI(
    const GpRect* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
    GpWrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect) return InvalidParameter;
  GpRectF f{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)};
  return GdipCreateLineBrushFromRectWithAngle(&f, color1, color2, angle, isAngleScalable,
                                              wrapMode, lineGradient);
}

GpStatus WINAPI Gdiplus::GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapMode) {
  if (!Started()) return GdiplusNotInitialized;
  auto object = Find<LineBrushObject>(brush, ObjectKind::LineBrush);
  if (!object || !IsLineWrapMode(wrapMode)) return InvalidParameter;
  object->wrap = wrapMode;
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipDeleteBrush(GpBrush* brush) {
  return RemoveBrush(brush) ? Ok : InvalidParameter;
}
