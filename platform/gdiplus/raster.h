// Aliased coverage in world pixels: which pixels a fill or a pen stroke covers, as a
// pixel set (the cell (x, y) of a region stands for the pixel centred on (x, y)).
//
// Fills take the pixels whose centres lie inside the area; a centre on a left or top
// edge is inside, on a right or bottom edge outside, so abutting fills never overlap
// or leave gaps. Rows are sampled at their centres, so each row's span ends are exact
// for integer input.
//
// Pens at most one pixel wide cover the one-pixel line through the pixels nearest the
// mathematical line: one pixel per column for lines wider than tall, one per row
// otherwise, positions rounded half up, both end points included. Wider pens cover the
// area swept by their width (around the line, or inside a closed figure for inset
// alignment) with the fill rule above.
#pragma once

#include "platform/gdi/dc/region32.h"

#include <win/gdiplus.h>

#include <vector>

namespace talix::gdiplus {

using PointList = std::vector<Gdiplus::PointF>;

struct PenShape {
  double width = 1;
  bool inset = false;
};

// Pixels of the rectangle [x, x + width) x [y, y + height); empty when either size
// is not positive.
gdi::Region32 RectanglePixels(double x, double y, double width, double height);

// Pixels inside the polygons, all filled together with the alternate (even-odd) or
// winding rule.
gdi::Region32 PolygonPixels(const std::vector<PointList>& polygons, Gdiplus::FillMode mode);

// Pixels a pen covers along the points, joined back to the first when `closed`.
gdi::Region32 StrokePixels(const PointList& points, bool closed, const PenShape& pen);

// A region of the boxes (any order, overlaps allowed); shared by the raster files.
gdi::Region32 RegionFromBoxes(std::vector<pixman_box32_t>& boxes);

}  // namespace talix::gdiplus
