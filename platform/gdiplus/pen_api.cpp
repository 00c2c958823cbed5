// Pens: a width, an alignment and what they paint with.
#include "platform/gdiplus/objects.h"

#include <cmath>

using namespace talix::gdiplus;

namespace {

// Without world transforms a world unit is a pixel; other units are not supported.
bool IsPixelUnit(Unit unit) { return unit == UnitWorld || unit == UnitPixel; }

GpStatus AddPen(std::shared_ptr<Object> fill, REAL width, GpUnit unit, GpPen** pen) {
  if (!IsPixelUnit(unit) || !(width >= 0) || !std::isfinite(width)) return InvalidParameter;
  auto object = std::make_shared<PenObject>();
  object->width = width;
  object->fill = std::move(fill);
  void* value = AddObject(std::move(object));
  if (!value) return OutOfMemory;
  *pen = ToHandle<GpPen>(value);
  return Ok;
}

}  // namespace

GpStatus WINAPI Gdiplus::GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
  if (!pen) return InvalidParameter;
  *pen = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  auto fill = std::make_shared<SolidBrushObject>();
  fill->colour = color;
  return AddPen(std::move(fill), width, unit, pen);
}

GpStatus WINAPI Gdiplus::GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
  if (!pen) return InvalidParameter;
  *pen = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  std::shared_ptr<Object> source = FindBrush(brush);
  if (!source) return InvalidParameter;
  // The pen keeps its own copy: the brush may be changed or deleted afterwards.
  std::shared_ptr<Object> fill;
  if (source->kind == ObjectKind::SolidBrush)
    fill = std::make_shared<SolidBrushObject>(static_cast<const SolidBrushObject&>(*source));
  else
    fill = std::make_shared<LineBrushObject>(static_cast<const LineBrushObject&>(*source));
  return AddPen(std::move(fill), width, unit, pen);
}

GpStatus WINAPI Gdiplus::GdipSetPenMode(GpPen* pen, GpPenAlignment penMode) {
  if (!Started()) return GdiplusNotInitialized;
  auto object = Find<PenObject>(pen, ObjectKind::Pen);
  if (!object) return InvalidParameter;
  if (penMode != PenAlignmentCenter && penMode != PenAlignmentInset) return InvalidParameter;
  object->alignment = penMode;
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipDeletePen(GpPen* pen) {
  return RemoveObject(pen, ObjectKind::Pen) ? Ok : InvalidParameter;
}
