// Fills and pen strokes: coverage from raster.h, clipped, painted through paint.h.
#include "platform/gdiplus/objects.h"
#include "platform/gdiplus/paint.h"
#include "platform/gdiplus/raster.h"

#include <cmath>

using namespace talix;
using namespace talix::gdiplus;

namespace {

// The graphics and what paints, once both are checked.
struct Target {
  Status status = Ok;
  std::shared_ptr<GraphicsObject> graphics;
  std::shared_ptr<Object> fill;
  PenShape pen;
};

// The checked graphics; the status says why there is none.
Target WithGraphics(GpGraphics* graphics) {
  Target t;
  if (!Started()) {
    t.status = GdiplusNotInitialized;
    return t;
  }
  t.graphics = Find<GraphicsObject>(graphics, ObjectKind::Graphics);
  if (!t.graphics) t.status = InvalidParameter;
  return t;
}

Target WithBrush(GpGraphics* graphics, GpBrush* brush) {
  Target t = WithGraphics(graphics);
  if (t.status != Ok) return t;
  t.fill = FindBrush(brush);
  if (!t.fill) t.status = InvalidParameter;
  return t;
}

Target WithPen(GpGraphics* graphics, GpPen* pen) {
  Target t = WithGraphics(graphics);
  if (t.status != Ok) return t;
  auto p = Find<PenObject>(pen, ObjectKind::Pen);
  if (!p) {
    t.status = InvalidParameter;
    return t;
  }
  t.fill = p->fill;
  t.pen = PenShape{p->width, p->alignment == PenAlignmentInset};
  return t;
}

Status Paint(const Target& t, gdi::Region32 pixels) {
  pixels.Intersect(t.graphics->clip);
  return PaintPixels(*t.graphics, pixels, *t.fill);
}

PointList RectanglePoints(double x, double y, double w, double h) {
  return PointList{PointF{REAL(x), REAL(y)}, PointF{REAL(x + w), REAL(y)},
                 PointF{REAL(x + w), REAL(y + h)}, PointF{REAL(x), REAL(y + h)}};
}

template <typename P>
PointList ToPolygon(const P* points, INT count) {
  PointList out;
  for (INT i = 0; i < count; ++i) out.push_back(PointF{REAL(points[i].X), REAL(points[i].Y)});
  return out;
}

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

GpStatus WINAPI Gdiplus::GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y,
                                           REAL width, REAL height) {
  Target t = WithBrush(graphics, brush);
  if (t.status != Ok) return t.status;
  if (!Finite({x, y, width, height})) return InvalidParameter;
  return Paint(t, RectanglePixels(x, y, width, height));
}

GpStatus WINAPI Gdiplus::GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y,
                                            INT width, INT height) {
  return GdipFillRectangle(graphics, brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINAPI Gdiplus::GdipFillPolygon(GpGraphics* graphics, GpBrush* brush,
                                         const GpPointF* points, INT count, GpFillMode fillMode) {
  Target t = WithBrush(graphics, brush);
  if (t.status != Ok) return t.status;
  if (!points || count <= 0) return InvalidParameter;
  if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return InvalidParameter;
  return Paint(t, PolygonPixels({ToPolygon(points, count)}, fillMode));
}

GpStatus WINAPI Gdiplus::GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush,
                                          const GpPoint* points, INT count, GpFillMode fillMode) {
  Target t = WithBrush(graphics, brush);
  if (t.status != Ok) return t.status;
  if (!points || count <= 0) return InvalidParameter;
  if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return InvalidParameter;
  return Paint(t, PolygonPixels({ToPolygon(points, count)}, fillMode));
}

GpStatus WINAPI Gdiplus::GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  Target t = WithBrush(graphics, brush);
  if (t.status != Ok) return t.status;
  auto p = Find<PathObject>(path, ObjectKind::Path);
  if (!p) return InvalidParameter;
  std::vector<PointList> figures;
  for (const Figure& figure : p->figures) figures.push_back(figure.points);
  return Paint(t, PolygonPixels(figures, p->fillMode));
}

GpStatus WINAPI Gdiplus::GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1,
                                      REAL x2, REAL y2) {
  Target t = WithPen(graphics, pen);
  if (t.status != Ok) return t.status;
  if (!Finite({x1, y1, x2, y2})) return InvalidParameter;
  return Paint(t, StrokePixels(PointList{PointF{x1, y1}, PointF{x2, y2}}, false, t.pen));
}

GpStatus WINAPI Gdiplus::GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2,
                                       INT y2) {
  return GdipDrawLine(graphics, pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus WINAPI Gdiplus::GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y,
                                           REAL width, REAL height) {
  Target t = WithPen(graphics, pen);
  if (t.status != Ok) return t.status;
  if (!Finite({x, y, width, height})) return InvalidParameter;
  if (width < 0 || height < 0) return Ok;  // nothing to outline
  return Paint(t, StrokePixels(RectanglePoints(x, y, width, height), true, t.pen));
}

GpStatus WINAPI Gdiplus::GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y,
                                            INT width, INT height) {
  return GdipDrawRectangle(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINAPI Gdiplus::GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen,
                                          const GpPoint* points, INT count) {
  Target t = WithPen(graphics, pen);
  if (t.status != Ok) return t.status;
  if (!points || count <= 0) return InvalidParameter;
  return Paint(t, StrokePixels(ToPolygon(points, count), true, t.pen));
}

GpStatus WINAPI Gdiplus::GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  Target t = WithPen(graphics, pen);
  if (t.status != Ok) return t.status;
  auto p = Find<PathObject>(path, ObjectKind::Path);
  if (!p) return InvalidParameter;
  // One coverage for the whole path, so a translucent pen never paints a pixel twice.
  gdi::Region32 covered;
  for (const Figure& figure : p->figures)
    covered.Union(StrokePixels(figure.points, figure.closed, t.pen));
  return Paint(t, covered);
}
