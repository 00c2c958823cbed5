// Regions as sets of whole world pixels: a rectangle holds the pixels whose centres lie
// in it, a GDI region the pixels it holds.
#include "platform/gdiplus/objects.h"
#include "platform/gdiplus/raster.h"

#include "platform/gdi/region_object.h"

using namespace talix;
using namespace talix::gdiplus;

namespace talix::gdiplus {

bool CombinePixels(gdi::Region32* target, const gdi::Region32& other, CombineMode mode) {
  pixman_region32_t* t = target->get();
  auto* o = const_cast<pixman_region32_t*>(other.get());
  switch (mode) {
    case CombineModeReplace: *target = other; return true;
    case CombineModeIntersect: pixman_region32_intersect(t, t, o); return true;
    case CombineModeUnion: pixman_region32_union(t, t, o); return true;
    case CombineModeExclude: pixman_region32_subtract(t, t, o); return true;
    case CombineModeComplement: pixman_region32_subtract(t, o, t); return true;
    case CombineModeXor: {
      gdi::Region32 both(*target);
      both.Intersect(other);
      pixman_region32_union(t, t, o);
      target->Subtract(both);
      return true;
    }
  }
  return false;
}

}  // namespace talix::gdiplus

namespace {

GpStatus AddRegion(gdi::Region32 pixels, GpRegion** region) {
  auto object = std::make_shared<gdiplus::RegionObject>();
  object->pixels = std::move(pixels);
  void* value = AddObject(std::move(object));
  if (!value) return OutOfMemory;
  *region = ToHandle<GpRegion>(value);
  return Ok;
}

GpStatus CombineWith(GpRegion* region, const gdi::Region32& pixels, CombineMode mode) {
  if (!Started()) return GdiplusNotInitialized;
  auto r = Find<gdiplus::RegionObject>(region, ObjectKind::Region);
  if (!r) return InvalidParameter;
  return CombinePixels(&r->pixels, pixels, mode) ? Ok : InvalidParameter;
}

}  // namespace

GpStatus WINAPI Gdiplus::GdipCreateRegionRect(const GpRectF* rect, GpRegion** region) {
  if (!rect || !region) return InvalidParameter;
  *region = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  return AddRegion(RectanglePixels(rect->X, rect->Y, rect->Width, rect->Height), region);
}

GpStatus WINAPI Gdiplus::GdipCreateRegionRectI(const GpRect* rect, GpRegion** region) {
  if (!rect) return InvalidParameter;
  GpRectF f{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)};
  return GdipCreateRegionRect(&f, region);
}

GpStatus WINAPI Gdiplus::GdipCreateRegionHrgn(HRGN hRgn, GpRegion** region) {
  if (!region) return InvalidParameter;
  *region = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  gdi::RegionObject* source = gdi::PeekRegion(hRgn);
  if (!source) return InvalidParameter;
  return AddRegion(gdi::Region32(&source->region), region);
}

GpStatus WINAPI Gdiplus::GdipCombineRegionRect(GpRegion* region, const GpRectF* rect,
                                               CombineMode combineMode) {
  if (!rect) return InvalidParameter;
  return CombineWith(region, RectanglePixels(rect->X, rect->Y, rect->Width, rect->Height),
                     combineMode);
}

GpStatus WINAPI Gdiplus::GdipCombineRegionRectI(GpRegion* region, const GpRect* rect,
                                                CombineMode combineMode) {
  if (!rect) return InvalidParameter;
  GpRectF f{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)};
  return GdipCombineRegionRect(region, &f, combineMode);
}

GpStatus WINAPI Gdiplus::GdipCombineRegionRegion(GpRegion* region, GpRegion* region2,
                                                 CombineMode combineMode) {
  auto other = Find<gdiplus::RegionObject>(region2, ObjectKind::Region);
  if (!other) return Started() ? InvalidParameter : GdiplusNotInitialized;
  gdi::Region32 pixels(other->pixels);  // a copy: region and region2 may be one object
  return CombineWith(region, pixels, combineMode);
}

GpStatus WINAPI Gdiplus::GdipDeleteRegion(GpRegion* region) {
  return RemoveObject(region, ObjectKind::Region) ? Ok : InvalidParameter;
}
