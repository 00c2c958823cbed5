// Painting world pixel sets into a DC: the DC's origins, right-to-left layout and clip
// map them onto its surface, and a brush gives each pixel its colour.
//
// A pen or brush colour is blended over the surface with its alpha (source over); fully
// opaque colours are stored as they are, with the X byte 0. A line gradient's colour at
// a pixel is taken at the pixel's centre (see GradientColour).
#pragma once

#include "platform/gdiplus/objects.h"

namespace talix::gdiplus {

// Paints `pixels` (world pixels, already within the graphics' clip) with the solid or
// line brush `fill` into the graphics' DC. Win32Error when the DC is gone.
Status PaintPixels(const GraphicsObject& graphics, const gdi::Region32& pixels,
                   const Object& fill);

// The gradient's colour at parameter t (0 at the start line, 1 at the end line), after
// the brush's wrap mode brings t into [0, 1); channels are interpolated and rounded half
// up.
ARGB GradientColour(const LineBrushObject& brush, double t);

// The gradient parameter at a world point: the position along the brush's direction,
// where the lines through the rectangle's extreme corners across that direction are 0
// and 1.
double GradientParameter(const LineBrushObject& brush, double x, double y);

}  // namespace talix::gdiplus
