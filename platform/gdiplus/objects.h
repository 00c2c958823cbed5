// The GDI+ objects behind the opaque pointers of the flat interface.
//
// The pointers handed out are handle values of one table (kind GdiplusObject), never
// addresses: a call with a deleted, foreign or null object finds nothing and fails with
// InvalidParameter instead of touching freed memory. Each object records its kind, so a
// pen passed where a brush is expected is refused the same way.
#pragma once

#include "platform/gdi/dc/region32.h"
#include "platform/kernel/handle_table.h"

#include <win/gdiplus.h>

#include <memory>
#include <vector>

namespace talix::gdiplus {

using namespace Gdiplus;

enum class ObjectKind { Graphics, SolidBrush, LineBrush, Pen, Path, Region };

struct Object {
  explicit Object(ObjectKind k) : kind(k) {}
  virtual ~Object() = default;
  const ObjectKind kind;
};

struct GraphicsObject : Object {
  GraphicsObject() : Object(ObjectKind::Graphics) {}
  HDC hdc = nullptr;
  // The clip in world pixels; Everything() lets all through that the DC lets through.
  gdi::Region32 clip = Everything();

  static gdi::Region32 Everything() {
    constexpr LONG kFar = 1 << 26;
    return gdi::Region32(RECT{-kFar, -kFar, kFar, kFar});
  }
};

struct SolidBrushObject : Object {
  SolidBrushObject() : Object(ObjectKind::SolidBrush) {}
  ARGB colour = 0;
};

struct LineBrushObject : Object {
  LineBrushObject() : Object(ObjectKind::LineBrush) {}
  RectF rect{};
  ARGB colours[2] = {0, 0};
  REAL angle = 0;
  WrapMode wrap = WrapModeTile;
};

struct PenObject : Object {
  PenObject() : Object(ObjectKind::Pen) {}
  REAL width = 1;
  PenAlignment alignment = PenAlignmentCenter;
  // What the pen paints with: its own colour, or a copy of the brush it was made from.
  std::shared_ptr<Object> fill;
};

struct Figure {
  std::vector<PointF> points;
  bool closed = false;
};

struct PathObject : Object {
  PathObject() : Object(ObjectKind::Path) {}
  FillMode fillMode = FillModeAlternate;
  std::vector<Figure> figures;
  bool startNewFigure = true;
  // The figure points are added to; opens a new one after a close.
  Figure& OpenFigure();
};

struct RegionObject : Object {
  RegionObject() : Object(ObjectKind::Region) {}
  gdi::Region32 pixels;  // world pixels: the cell (x, y) is the pixel centred on (x, y)
};

// Adds an object; the value to hand out, or null when the table is full.
void* AddObject(std::shared_ptr<Object> object);
// The live object of a kind behind a handed-out value, else null.
std::shared_ptr<Object> FindObject(const void* value, ObjectKind kind);
// Brushes: either kind.
std::shared_ptr<Object> FindBrush(const void* value);
// Removes the object of a kind (any brush for a brush kind); false when there is none.
bool RemoveObject(const void* value, ObjectKind kind);
bool RemoveBrush(const void* value);

template <typename T>
std::shared_ptr<T> Find(const void* value, ObjectKind kind) {
  return std::static_pointer_cast<T>(FindObject(value, kind));
}

template <typename Handle>
Handle* ToHandle(void* value) {
  return reinterpret_cast<Handle*>(value);
}

// Whether GdiplusStartup holds at least one live token.
bool Started();

// `target` combined with `other` (Replace, Intersect, Union, Xor, Exclude: target minus
// other, Complement: other minus target); false for an unknown mode.
bool CombinePixels(gdi::Region32* target, const gdi::Region32& other, CombineMode mode);

}  // namespace talix::gdiplus
