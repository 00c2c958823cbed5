// Graphics over a DC and its clip.
#include "platform/gdiplus/objects.h"

#include "platform/gdi/dc/dc_object.h"

using namespace talix::gdiplus;

GpStatus WINAPI Gdiplus::GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  if (!talix::gdi::PeekDc(hdc)) return InvalidParameter;
  auto object = std::make_shared<GraphicsObject>();
  object->hdc = hdc;
  void* value = AddObject(std::move(object));
  if (!value) return OutOfMemory;
  *graphics = ToHandle<GpGraphics>(value);
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipDeleteGraphics(GpGraphics* graphics) {
  return RemoveObject(graphics, ObjectKind::Graphics) ? Ok : InvalidParameter;
}

GpStatus WINAPI Gdiplus::GdipSetClipRegion(GpGraphics* graphics, GpRegion* region,
                                           CombineMode mode) {
  if (!Started()) return GdiplusNotInitialized;
  auto g = Find<GraphicsObject>(graphics, ObjectKind::Graphics);
  auto r = Find<RegionObject>(region, ObjectKind::Region);
  if (!g || !r) return InvalidParameter;
  return CombinePixels(&g->clip, r->pixels, mode) ? Ok : InvalidParameter;
}

GpStatus WINAPI Gdiplus::GdipResetClip(GpGraphics* graphics) {
  if (!Started()) return GdiplusNotInitialized;
  auto g = Find<GraphicsObject>(graphics, ObjectKind::Graphics);
  if (!g) return InvalidParameter;
  g->clip = GraphicsObject::Everything();
  return Ok;
}
