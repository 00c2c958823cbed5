#include "controls/QuorListViewSkin.h"

#include "base/gdiplus_session.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "frame/ResourceLoaders.h"
#include "skin/QuorWindow.h"

#include <cmath>

CQuorListViewHeaderSkinDef CQuorListViewHeaderSkin::m_DefaultSkinDef = {0xFF000000, 0xFF000000, 0xFFD2D2D2, 8, 10};
CQuorListViewSkinDef CQuorListViewSkin::m_DefaultSkinDef = {0xFF000000, 0xFF9A9B9B, 0xFF9A9B9B, 4};

namespace {

// The header's fonts grow with the library's scale, as the rows' font grows with the DPI.
HFONT MakeFont(int height) {
  LOGFONTW lf{};
  KvnLoadFont(&lf);
  lf.lfHeight = LONG(std::lround(height * CQuorLib::GetScaleY()));
  return CreateFontIndirectW(&lf);
}

void DeleteFont(HFONT* font) {
  if (*font) DeleteObject(*font);
  *font = nullptr;
}

}  // namespace

CQuorListViewHeaderSkin::CQuorListViewHeaderSkin()
    : m_hLargeFont(nullptr), m_hSmallFont(nullptr), m_clrText(KvnLoadColor(nullptr, kTitleColorID)) {
  m_SkinDef = m_DefaultSkinDef;
}

CQuorListViewHeaderSkin::~CQuorListViewHeaderSkin() { Unload(); }

void CQuorListViewHeaderSkin::Load() {
  Unload();
  m_hLargeFont = MakeFont(kLargeFontHeight);
  m_hSmallFont = MakeFont(kSmallFontHeight);
  Validate();
}

void CQuorListViewHeaderSkin::Unload() {
  DeleteFont(&m_hLargeFont);
  DeleteFont(&m_hSmallFont);
}

void CQuorListViewHeaderSkin::Validate() {
  m_nState = m_hLargeFont && m_hSmallFont ? QUOR_SKIN_VALID : QUOR_SKIN_INVALID;
}

CQuorListViewSkin::CQuorListViewSkin() { m_SkinDef = m_DefaultSkinDef; }

CQuorListViewSkin::~CQuorListViewSkin() = default;

void CQuorListViewSkin::Validate() { m_nState = QUOR_SKIN_VALID; }

void CQuorListViewSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  using namespace Gdiplus;
  if (!window || !window->m_hWnd || !graphics) return;
  RECT client;
  GetClientRect(window->m_hWnd, &client);
  const REAL hb = REAL((cx - client.right) / 2), vb = REAL((cy - client.bottom) / 2);
  GdiplusSession session;
  GpGraphics* g = nullptr;
  if (GdipCreateFromHDC(*graphics, &g) != Ok) return;
  GpRectF area{0, 0, REAL(cx), REAL(cy)};
  GpLineGradient* brush = nullptr;
  GpPen* pen = nullptr;
  GpPath* path = nullptr;
  if (GdipCreateLineBrushFromRectWithAngle(&area, m_SkinDef.m_clrOutlineTop, m_SkinDef.m_clrOutlineBottom, 90,
                                           FALSE, WrapModeTile, &brush) == Ok &&
      GdipCreatePen2(reinterpret_cast<GpBrush*>(brush), 1.0f, UnitWorld, &pen) == Ok &&
      GdipCreatePath(FillModeAlternate, &path) == Ok) {
    GdipAddPathArc(path, 0, 0, hb, vb, 0, 90);
    GdipAddPathArc(path, 0, REAL(cy) - vb, hb, vb, 270, 90);
    GdipAddPathArc(path, REAL(cx) - hb, REAL(cy) - vb, hb, vb, 180, 90);
    GdipAddPathArc(path, REAL(cx) - hb, 0, hb, vb, 90, 90);
    GdipClosePathFigure(path);
    GdipDrawPath(g, pen, path);
  }
  if (path) GdipDeletePath(path);
  if (pen) GdipDeletePen(pen);
  if (brush) GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  GdipDeleteGraphics(g);
}
