// Paths: figures of points, with lines and elliptic arcs flattened as they are added.
#include "platform/gdiplus/objects.h"

#include <algorithm>
#include <cmath>

using namespace talix::gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Largest distance between a flattened arc and the true ellipse, in pixels.
constexpr double kTolerance = 0.1;

// The ellipse's own (parametric) angle of the point seen at `degrees` from its centre;
// arcs are measured by the angle at which the point is seen, clockwise from the x-axis.
double ParametricAngle(double degrees, double rx, double ry) {
  double r = degrees * kPi / 180.0;
  double turns = std::floor(degrees / 360.0) * 2 * kPi;
  double seen = std::atan2(rx * std::sin(r), ry * std::cos(r));
  double local = std::fmod(r - turns, 2 * kPi);
  // Keep the parametric angle in the same half-turn as the seen angle.
  while (seen < local - kPi) seen += 2 * kPi;
  while (seen > local + kPi) seen -= 2 * kPi;
  return seen + turns;
}

int SegmentsFor(double sweepRadians, double radius) {
  if (radius <= kTolerance) return 1;
  double step = 2 * std::acos(1 - kTolerance / radius);
  return std::clamp(int(std::ceil(std::fabs(sweepRadians) / step)), 1, 4096);
}

void AppendArc(Figure* figure, double x, double y, double w, double h, double start,
               double sweep) {
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  sweep = std::clamp(sweep, -360.0, 360.0);
  double from = ParametricAngle(start, rx, ry);
  double to = std::fabs(sweep) == 360.0 ? from + (sweep > 0 ? 2 * kPi : -2 * kPi)
                                         : ParametricAngle(start + sweep, rx, ry);
  // Go the way the sweep turns, never more than it.
  if (sweep >= 0) {
    while (to < from) to += 2 * kPi;
  } else {
    while (to > from) to -= 2 * kPi;
  }
  int n = SegmentsFor(to - from, std::max(rx, ry));
  for (int i = 0; i <= n; ++i) {
    double a = from + (to - from) * i / n;
    figure->points.push_back(PointF{float(cx + rx * std::cos(a)), float(cy + ry * std::sin(a))});
  }
}

bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

GpStatus WINAPI Gdiplus::GdipCreatePath(GpFillMode brushMode, GpPath** path) {
  if (!path) return InvalidParameter;
  *path = nullptr;
  if (!Started()) return GdiplusNotInitialized;
  if (brushMode != FillModeAlternate && brushMode != FillModeWinding) return InvalidParameter;
  auto object = std::make_shared<PathObject>();
  object->fillMode = brushMode;
  void* value = AddObject(std::move(object));
  if (!value) return OutOfMemory;
  *path = ToHandle<GpPath>(value);
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!Started()) return GdiplusNotInitialized;
  auto p = Find<PathObject>(path, ObjectKind::Path);
  if (!p || !Finite({x1, y1, x2, y2})) return InvalidParameter;
  Figure& figure = p->OpenFigure();
  figure.points.push_back(PointF{x1, y1});
  figure.points.push_back(PointF{x2, y2});
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2) {
  return GdipAddPathLine(path, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus WINAPI Gdiplus::GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height,
                                        REAL startAngle, REAL sweepAngle) {
  if (!Started()) return GdiplusNotInitialized;
  auto p = Find<PathObject>(path, ObjectKind::Path);
  if (!p || !Finite({x, y, width, height, startAngle, sweepAngle})) return InvalidParameter;
  if (width < 0 || height < 0) return InvalidParameter;
  AppendArc(&p->OpenFigure(), x, y, width, height, startAngle, sweepAngle);
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height,
                                         REAL startAngle, REAL sweepAngle) {
  return GdipAddPathArc(path, REAL(x), REAL(y), REAL(width), REAL(height), startAngle,
                        sweepAngle);
}

GpStatus WINAPI Gdiplus::GdipClosePathFigure(GpPath* path) {
  if (!Started()) return GdiplusNotInitialized;
  auto p = Find<PathObject>(path, ObjectKind::Path);
  if (!p) return InvalidParameter;
  if (!p->figures.empty() && !p->startNewFigure) p->figures.back().closed = true;
  p->startNewFigure = true;
  return Ok;
}

GpStatus WINAPI Gdiplus::GdipDeletePath(GpPath* path) {
  return RemoveObject(path, ObjectKind::Path) ? Ok : InvalidParameter;
}
