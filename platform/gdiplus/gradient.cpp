// The line gradient's geometry and colours.
#include "platform/gdiplus/paint.h"

#include <cmath>

namespace talix::gdiplus {
namespace {

constexpr double kPi = 3.14159265358979323846;

// t brought into [0, 1) by repeating the gradient, every other copy reversed for the
// flipping modes.
double Wrapped(double t, WrapMode wrap) {
  double tile = std::floor(t);
  double inTile = t - tile;
  bool flip = wrap != WrapModeTile && std::fmod(std::fabs(tile), 2.0) == 1.0;
  return flip ? 1.0 - inTile : inTile;
}

uint32_t Channel(ARGB from, ARGB to, int shift, double t) {
  double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  return uint32_t(std::floor(a + (b - a) * t + 0.5)) << shift;
}

}  // namespace

ARGB GradientColour(const LineBrushObject& brush, double t) {
  double w = Wrapped(t, brush.wrap);
  ARGB from = brush.colours[0], to = brush.colours[1];
  return Channel(from, to, 24, w) | Channel(from, to, 16, w) | Channel(from, to, 8, w) |
         Channel(from, to, 0, w);
}

double GradientParameter(const LineBrushObject& brush, double x, double y) {
  double radians = brush.angle * kPi / 180.0;
  double c = std::cos(radians), s = std::sin(radians);
  // Snap the axis-aligned angles, so 90 degrees runs exactly down the rectangle.
  if (std::fabs(c) < 1e-12) c = 0;
  if (std::fabs(s) < 1e-12) s = 0;
  double length = brush.rect.Width * std::fabs(c) + brush.rect.Height * std::fabs(s);
  // Measured from the corner where the gradient starts (the first one along it).
  double startX = c >= 0 ? brush.rect.X : double(brush.rect.X) + brush.rect.Width;
  double startY = s >= 0 ? brush.rect.Y : double(brush.rect.Y) + brush.rect.Height;
  return ((x - startX) * c + (y - startY) * s) / length;
}

}  // namespace talix::gdiplus
