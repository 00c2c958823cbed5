// The GDI+ drawing of the menu bar's skins and items: each call opens GDI+ on the DC,
// draws one shape aliased (pixel centres at half coordinates, the DC's origin, clip and
// layout honoured) and frees what it made. Colours are 0xAARRGGBB.
#pragma once

#include <windows.h>

namespace talix::chrome {

// Fills the rectangle.
void FillArgb(HDC dc, const RECT& rect, DWORD argb);
// A one-pixel line from (x1, y1) to (x2, y2).
void LineArgb(HDC dc, POINT from, POINT to, DWORD argb);
// Fills the polygon of `count` corners.
void PolygonArgb(HDC dc, const POINT* corners, int count, DWORD argb);
// Fills (0, 0, cx, cy) with a gradient from `top` in the first row to `bottom` in the
// last, leaving out the pixels of `skip` (count `skipCount`), which keep what the DC
// showed.
void GradientWithoutPixels(HDC dc, int cx, int cy, DWORD top, DWORD bottom, const POINT* skip,
                           int skipCount);

}  // namespace talix::chrome
