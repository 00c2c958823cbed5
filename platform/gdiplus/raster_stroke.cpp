// Pen strokes: one-pixel lines stepped along their major axis, wider pens as the fill
// of the area their width sweeps.
#include "platform/gdiplus/raster.h"

#include <algorithm>
#include <cmath>

namespace talix::gdiplus {
namespace {

using Gdiplus::PointF;

constexpr double kLimit = double(1 << 26);

double Clamp(double v) { return std::isnan(v) ? 0 : std::clamp(v, -kLimit, kLimit); }
int RoundHalfUp(double v) { return int(std::floor(Clamp(v) + 0.5)); }

// The pixels of a one-pixel line from a to b, both ends included; runs along x are
// kept as one box.
void NominalSegment(const PointF& a, const PointF& b, std::vector<pixman_box32_t>* boxes) {
  double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
  if (std::fabs(dx) >= std::fabs(dy)) {
    int x1 = RoundHalfUp(std::min(a.X, b.X)), x2 = RoundHalfUp(std::max(a.X, b.X));
    for (int x = x1; x <= x2;) {
      int y = dx == 0 ? RoundHalfUp(a.Y) : RoundHalfUp(a.Y + (x - double(a.X)) * dy / dx);
      int end = x + 1;
      while (end <= x2 && (dy == 0 || RoundHalfUp(a.Y + (end - double(a.X)) * dy / dx) == y))
        ++end;
      boxes->push_back(pixman_box32_t{x, y, end, y + 1});
      x = end;
    }
    return;
  }
  int y1 = RoundHalfUp(std::min(a.Y, b.Y)), y2 = RoundHalfUp(std::max(a.Y, b.Y));
  for (int y = y1; y <= y2; ++y) {
    int x = RoundHalfUp(a.X + (y - double(a.Y)) * dx / dy);
    boxes->push_back(pixman_box32_t{x, y, x + 1, y + 1});
  }
}

gdi::Region32 NominalPolyline(const PointList& points, bool closed) {
  std::vector<pixman_box32_t> boxes;
  size_t n = points.size();
  if (n == 1) NominalSegment(points[0], points[0], &boxes);
  for (size_t i = 0; i + 1 < n; ++i) NominalSegment(points[i], points[i + 1], &boxes);
  if (closed && n > 2) NominalSegment(points[n - 1], points[0], &boxes);
  return RegionFromBoxes(boxes);
}

// Consecutive equal points dropped (and a closing point equal to the first).
PointList WithoutRepeats(const PointList& points, bool closed) {
  PointList out;
  for (const PointF& p : points)
    if (out.empty() || p.X != out.back().X || p.Y != out.back().Y) out.push_back(p);
  if (closed && out.size() > 1 && out.front().X == out.back().X && out.front().Y == out.back().Y)
    out.pop_back();
  return out;
}

double SignedArea(const PointList& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const PointF& a = p[i];
    const PointF& b = p[(i + 1) % p.size()];
    sum += double(a.X) * b.Y - double(b.X) * a.Y;
  }
  return sum / 2;
}

struct Vec {
  double x, y;
};

// The unit normal of edge a -> b pointing out of a polygon of the given orientation.
Vec OutwardNormal(const PointF& a, const PointF& b, double orientation) {
  double ex = double(b.X) - a.X, ey = double(b.Y) - a.Y;
  double length = std::hypot(ex, ey);
  double sign = orientation >= 0 ? 1 : -1;
  return Vec{sign * ey / length, -sign * ex / length};
}

// The closed polygon moved outward by `distance` (inward when negative), mitred at the
// corners. Empty when moving inward turns an edge around (the polygon vanishes).
PointList Offset(const PointList& p, double distance) {
  double orientation = SignedArea(p);
  size_t n = p.size();
  PointList out(n);
  for (size_t i = 0; i < n; ++i) {
    const PointF& prev = p[(i + n - 1) % n];
    const PointF& at = p[i];
    const PointF& next = p[(i + 1) % n];
    Vec n1 = OutwardNormal(prev, at, orientation), n2 = OutwardNormal(at, next, orientation);
    double join = 1 + n1.x * n2.x + n1.y * n2.y;
    Vec miter = join > 1e-9 ? Vec{(n1.x + n2.x) / join, (n1.y + n2.y) / join} : n1;
    out[i] = PointF{float(at.X + miter.x * distance), float(at.Y + miter.y * distance)};
  }
  for (size_t i = 0; i < n; ++i) {
    const PointF &a = p[i], &b = p[(i + 1) % n], &c = out[i], &d = out[(i + 1) % n];
    double same = (double(b.X) - a.X) * (double(d.X) - c.X) + (double(b.Y) - a.Y) * (double(d.Y) - c.Y);
    if (same <= 0) return PointList();
  }
  return out;
}

gdi::Region32 WideClosed(const PointList& p, const PenShape& pen) {
  double outer = pen.inset ? 0 : pen.width / 2;
  double inner = pen.inset ? -pen.width : -pen.width / 2;
  gdi::Region32 ring = PolygonPixels({Offset(p, outer)}, Gdiplus::FillModeWinding);
  PointList hole = Offset(p, inner);
  if (!hole.empty()) ring.Subtract(PolygonPixels({hole}, Gdiplus::FillModeWinding));
  return ring;
}

// Each segment as a band of the pen's width with flat ends.
gdi::Region32 WideOpen(const PointList& p, const PenShape& pen) {
  std::vector<PointList> bands;
  double half = pen.width / 2;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    Vec n = OutwardNormal(p[i], p[i + 1], 1);
    auto moved = [&](const PointF& q, double s) {
      return PointF{float(q.X + n.x * s), float(q.Y + n.y * s)};
    };
    bands.push_back({moved(p[i], half), moved(p[i + 1], half), moved(p[i + 1], -half),
                     moved(p[i], -half)});
  }
  gdi::Region32 covered;
  for (const PointList& band : bands) covered.Union(PolygonPixels({band}, Gdiplus::FillModeWinding));
  return covered;
}

}  // namespace

gdi::Region32 StrokePixels(const PointList& points, bool closed, const PenShape& pen) {
  if (points.empty()) return gdi::Region32();
  if (pen.width <= 1) return NominalPolyline(points, closed);
  PointList p = WithoutRepeats(points, closed);
  if (closed && p.size() > 2 && SignedArea(p) != 0) return WideClosed(p, pen);
  if (closed && p.size() > 2) p.push_back(p.front());
  return WideOpen(p, pen);
}

}  // namespace talix::gdiplus
