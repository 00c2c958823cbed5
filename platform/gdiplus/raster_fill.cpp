// Fills: rectangles and polygons sampled at pixel centres, spans collected into a region.
#include "platform/gdiplus/raster.h"

#include <algorithm>
#include <cmath>

namespace talix::gdiplus {
namespace {

// Far beyond any surface; keeps every coordinate in region range.
constexpr double kLimit = double(1 << 26);

double Clamp(double v) { return std::isnan(v) ? 0 : std::clamp(v, -kLimit, kLimit); }

// First pixel centre at or right of an edge: the pixels of [a, b) are
// FirstCentre(a) .. FirstCentre(b) - 1.
int FirstCentre(double edge) { return int(std::ceil(Clamp(edge))); }

struct Crossing {
  double x;
  int direction;  // +1 edge going down, -1 going up
};

// Where the row through pixel centres at `y` crosses the polygons' edges. An edge counts
// for rows in [top, bottom), so a vertex shared by two edges is crossed once.
void RowCrossings(const std::vector<PointList>& polygons, double y, std::vector<Crossing>* out) {
  out->clear();
  for (const PointList& polygon : polygons) {
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
      const Gdiplus::PointF& a = polygon[i];
      const Gdiplus::PointF& b = polygon[(i + 1) % n];
      if (a.Y == b.Y) continue;
      bool down = a.Y < b.Y;
      double top = down ? a.Y : b.Y, bottom = down ? b.Y : a.Y;
      if (y < top || y >= bottom) continue;
      double x = a.X + (y - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
      out->push_back(Crossing{x, down ? 1 : -1});
    }
  }
  std::sort(out->begin(), out->end(),
            [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
}

void AddSpan(std::vector<pixman_box32_t>* boxes, double left, double right, int y) {
  int x1 = FirstCentre(left), x2 = FirstCentre(right);
  if (x2 > x1) boxes->push_back(pixman_box32_t{x1, y, x2, y + 1});
}

// The spans of one row under the fill rule.
void RowSpans(const std::vector<Crossing>& crossings, Gdiplus::FillMode mode, int y,
              std::vector<pixman_box32_t>* boxes) {
  int winding = 0;
  for (size_t i = 0; i + 1 < crossings.size(); ++i) {
    winding += crossings[i].direction;
    bool inside = mode == Gdiplus::FillModeWinding ? winding != 0 : (i % 2) == 0;
    if (inside) AddSpan(boxes, crossings[i].x, crossings[i + 1].x, y);
  }
}

}  // namespace

gdi::Region32 RegionFromBoxes(std::vector<pixman_box32_t>& boxes) {
  gdi::Region32 region;
  if (boxes.empty()) return region;
  pixman_region32_fini(region.get());
  pixman_region32_init_rects(region.get(), boxes.data(), int(boxes.size()));
  return region;
}

gdi::Region32 RectanglePixels(double x, double y, double width, double height) {
  if (!(width > 0) || !(height > 0)) return gdi::Region32();
  RECT cells{FirstCentre(x), FirstCentre(y), FirstCentre(x + width), FirstCentre(y + height)};
  return gdi::Region32(cells);
}

gdi::Region32 PolygonPixels(const std::vector<PointList>& polygons, Gdiplus::FillMode mode) {
  double top = kLimit, bottom = -kLimit;
  for (const PointList& polygon : polygons) {
    for (const Gdiplus::PointF& p : polygon) {
      top = std::min(top, Clamp(p.Y));
      bottom = std::max(bottom, Clamp(p.Y));
    }
  }
  std::vector<pixman_box32_t> boxes;
  std::vector<Crossing> crossings;
  for (int y = FirstCentre(top); y < FirstCentre(bottom); ++y) {
    RowCrossings(polygons, y, &crossings);
    RowSpans(crossings, mode, y, &boxes);
  }
  return RegionFromBoxes(boxes);
}

}  // namespace talix::gdiplus
