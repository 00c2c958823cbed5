// World pixels -> surface pixels -> colours.
#include "platform/gdiplus/paint.h"

#include "platform/gdi/dc/dc_access.h"
#include "platform/gdi/dc/dc_object.h"

#include <pixman.h>

#include <algorithm>

namespace talix::gdiplus {
namespace {

// How world pixels land on the DC's surface: moved by the DC's origins, mirrored across
// the DC's width on a right-to-left DC (pixel x -> width - 1 - x), then moved by where
// the DC starts in its surface.
struct SurfaceMapping {
  POINT offset{0, 0};  // viewport origin - window origin
  bool mirrored = false;
  int width = 0;
  POINT origin{0, 0};

  gdi::Region32 ToSurface(const gdi::Region32& world) const {
    gdi::Region32 out(world);
    out.Translate(offset.x, offset.y);
    if (mirrored) out.MirrorX(width);
    out.Translate(origin.x, origin.y);
    return out;
  }
  double WorldX(int surfaceX) const {
    int device = surfaceX - origin.x;
    return (mirrored ? width - 1 - device : device) - offset.x;
  }
  double WorldY(int surfaceY) const { return surfaceY - origin.y - offset.y; }
};

SurfaceMapping MappingOf(const gdi::DcObject& dc) {
  const gdi::DcState& state = dc.State();
  SurfaceMapping m;
  m.offset = POINT{state.viewportOrg.x - state.windowOrg.x, state.viewportOrg.y - state.windowOrg.y};
  m.mirrored = dc.Mirrored();
  m.width = dc.Width();
  m.origin = dc.Origin();
  return m;
}

uint32_t Blend(uint32_t under, ARGB colour) {
  uint32_t a = colour >> 24, out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t s = (colour >> shift) & 0xFF, d = (under >> shift) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

void PaintSpan(uint32_t* row, int count, ARGB colour) {
  uint32_t alpha = colour >> 24;
  if (alpha == 255) {
    // pixman's fill is vectorised; a plain loop here is several times slower.
    pixman_fill(row, count, 32, 0, 0, count, 1, colour & 0xFFFFFF);
  } else if (alpha != 0) {
    for (int i = 0; i < count; ++i) row[i] = Blend(row[i], colour);
  }
}

// One brush over the boxes of a surface region.
class Shader {
 public:
  Shader(const Object& fill, const SurfaceMapping& mapping) : fill_(fill), mapping_(mapping) {}

  // Paints a whole box of the surface at once when the brush is one opaque colour;
  // false when it must go row by row.
  bool Box(const gdi::Surface32& surface, int x, int y, int width, int height) const {
    if (fill_.kind != ObjectKind::SolidBrush || surface.stride <= 0 || surface.stride % 4) return false;
    ARGB colour = static_cast<const SolidBrushObject&>(fill_).colour;
    if ((colour >> 24) != 255) return false;
    return pixman_fill(reinterpret_cast<uint32_t*>(surface.bits), int(surface.stride / 4), 32, x, y,
                       width, height, colour & 0xFFFFFF);
  }

  void Span(uint32_t* row, int x, int y, int count) const {
    if (fill_.kind == ObjectKind::SolidBrush) {
      PaintSpan(row, count, static_cast<const SolidBrushObject&>(fill_).colour);
      return;
    }
    const auto& brush = static_cast<const LineBrushObject&>(fill_);
    double wy = mapping_.WorldY(y);
    double first = GradientParameter(brush, mapping_.WorldX(x), wy);
    // A gradient that does not change along the row paints it in one colour.
    if (count == 1 || GradientParameter(brush, mapping_.WorldX(x + 1), wy) == first) {
      PaintSpan(row, count, GradientColour(brush, first));
      return;
    }
    for (int i = 0; i < count; ++i)
      PaintSpan(row + i, 1, GradientColour(brush, GradientParameter(brush, mapping_.WorldX(x + i), wy)));
  }

 private:
  const Object& fill_;
  const SurfaceMapping& mapping_;
};

}  // namespace

Status PaintPixels(const GraphicsObject& graphics, const gdi::Region32& pixels,
                   const Object& fill) {
  std::lock_guard<std::recursive_mutex> lock(gdi::PixelLock());
  gdi::DcObject* dc = gdi::PeekDc(graphics.hdc);
  if (!dc) return Win32Error;
  SurfaceMapping mapping = MappingOf(*dc);
  gdi::Region32 surface = mapping.ToSurface(pixels);
  gdi::Region32 clip;
  if (!gdi::DcClipRegion(graphics.hdc, clip.get())) return Win32Error;
  surface.Intersect(clip);
  if (surface.Empty()) return Ok;
  gdi::ScopedSurface32 target(graphics.hdc, surface.Box());
  if (!target.Valid()) return Ok;
  RECT area = target.Rect();
  Shader shader(fill, mapping);
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(surface.get(), &n);
  for (int i = 0; i < n; ++i) {
    const pixman_box32_t& b = boxes[i];
    int x1 = std::max<int>(b.x1, area.left), x2 = std::min<int>(b.x2, area.right);
    int y1 = std::max<int>(b.y1, area.top), y2 = std::min<int>(b.y2, area.bottom);
    if (x2 <= x1 || y2 <= y1) continue;
    if (shader.Box(target.Surface(), x1 - area.left, y1 - area.top, x2 - x1, y2 - y1)) continue;
    for (int y = y1; y < y2; ++y) {
      uint32_t* row = target.Surface().Row(y - area.top) + (x1 - area.left);
      shader.Span(row, x1, y, x2 - x1);
    }
  }
  target.Commit();
  return Ok;
}

}  // namespace talix::gdiplus
