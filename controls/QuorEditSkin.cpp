#include "controls/QuorEditSkin.h"

#include "base/gdiplus_session.h"
#include "draw/QuorGraphics.h"
#include "skin/QuorWindow.h"

#include <gdiplus.h>

using namespace Gdiplus;

CQuorEditSkinDef CQuorEditSkin::m_DefaultSkinDef = {0xFFFF0000, 0xFF9A9B9B, 0xFF9A9B9B, 4};

namespace {

// The border's thickness on each side: half of what the window has beyond its client area.
SIZE BorderOf(HWND hwnd, int cx, int cy) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return SIZE{(cx - client.right) / 2, (cy - client.bottom) / 2};
}

// Four corner arcs in boxes of the border's size, joined and closed.
GpPath* OutlinePath(int cx, int cy, SIZE border) {
  GpPath* path = nullptr;
  if (GdipCreatePath(FillModeAlternate, &path) != Ok) return nullptr;
  const REAL w = REAL(border.cx), h = REAL(border.cy);
  const REAL right = REAL(cx - border.cx - 1), bottom = REAL(cy - border.cy - 1);
  GdipAddPathArc(path, 0, 0, w, h, 0, 90);
  GdipAddPathArc(path, 0, bottom, w, h, 270, 90);
  GdipAddPathArc(path, right, bottom, w, h, 180, 90);
  GdipAddPathArc(path, right, 0, w, h, 90, 90);
  GdipClosePathFigure(path);
  return path;
}

}  // namespace

void CQuorEditSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  if (!window || !window->m_hWnd || !graphics || cx <= 0 || cy <= 0) return;
  const SIZE border = BorderOf(window->m_hWnd, cx, cy);
  GdiplusSession session;
  GpGraphics* gdip = nullptr;
  if (GdipCreateFromHDC(*graphics, &gdip) != Ok) return;
  const GpRectF area{0, 0, REAL(cx), REAL(cy)};
  GpLineGradient* brush = nullptr;
  GpPen* pen = nullptr;
  GpPath* path = nullptr;
  if (GdipCreateLineBrushFromRectWithAngle(&area, m_SkinDef.m_clrOutlineTop,
                                           m_SkinDef.m_clrOutlineBottom, 90, FALSE,
                                           WrapModeTile, &brush) == Ok &&
      GdipCreatePen2(reinterpret_cast<GpBrush*>(brush), 1.0f, UnitWorld, &pen) == Ok &&
      (path = OutlinePath(cx, cy, border)) != nullptr)
    GdipDrawPath(gdip, pen, path);
  if (path) GdipDeletePath(path);
  if (pen) GdipDeletePen(pen);
  if (brush) GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  GdipDeleteGraphics(gdip);
}
