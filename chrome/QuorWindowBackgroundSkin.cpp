#include "chrome/QuorWindowBackgroundSkin.h"

#include "base/gdiplus_session.h"
#include "chrome/QuorWindowBackground.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "frame/ResourceLoaders.h"

#include <gdiplus.h>

#include <cmath>
#include <vector>

using namespace Gdiplus;

CQuorWindowBackgroundSkinDef CQuorWindowBackgroundSkin::m_DefaultSkinDef = {
    FALSE,      0xFF000000, 0xFF000000, 0xFF000000, 0xFF0E0E0E, 0xFF1A1A1A,
    0xFF868686, 0xFF1E1E1E, 0xFF000000, 0xFF868686, RGB(255, 255, 255)};

namespace {

constexpr int kCaptionFontHeight = 17;

// One GDI+ drawing step on a DC: a graphics made for it and deleted after.
class Step {
 public:
  explicit Step(HDC dc) {
    if (GdipCreateFromHDC(dc, &graphics_) != Ok) graphics_ = nullptr;
  }
  ~Step() {
    if (graphics_) GdipDeleteGraphics(graphics_);
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;

  void Fill(ARGB colour, int x, int y, int cx, int cy) {
    GpSolidFill* brush = nullptr;
    if (!graphics_ || GdipCreateSolidFill(colour, &brush) != Ok) return;
    GdipFillRectangleI(graphics_, reinterpret_cast<GpBrush*>(brush), x, y, cx, cy);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  }
  void Line(ARGB colour, int x1, int y1, int x2, int y2) {
    GpPen* pen = nullptr;
    if (!graphics_ || GdipCreatePen1(colour, 1.0f, UnitPixel, &pen) != Ok) return;
    GdipDrawLineI(graphics_, pen, x1, y1, x2, y2);
    GdipDeletePen(pen);
  }
  void Gradient(ARGB top, ARGB bottom, int x, int y, int cx, int cy) {
    GpRect area{x, y, cx, cy};
    GpLineGradient* brush = nullptr;
    if (!graphics_ || GdipCreateLineBrushFromRectWithAngleI(&area, top, bottom, 90, FALSE,
                                                            WrapModeTile, &brush) != Ok)
      return;
    GdipFillRectangleI(graphics_, reinterpret_cast<GpBrush*>(brush), x, y, cx, cy);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  }
  void Outline(ARGB colour, int cx, int cy) {
    GpPen* pen = nullptr;
    if (!graphics_ || GdipCreatePen1(colour, 1.0f, UnitPixel, &pen) != Ok) return;
    GdipSetPenMode(pen, PenAlignmentInset);
    GdipDrawRectangleI(graphics_, pen, 0, 0, cx - 1, cy - 1);
    GdipDeletePen(pen);
  }

 private:
  GpGraphics* graphics_ = nullptr;
};

std::vector<WCHAR> WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::vector<WCHAR> text(size_t(length > 0 ? length : 0) + 1, 0);
  if (length > 0) GetWindowTextW(hwnd, text.data(), length + 1);
  return text;
}

}  // namespace

CQuorWindowBackgroundSkin::CQuorWindowBackgroundSkin() {
  m_SkinDef = m_DefaultSkinDef;
  Load();
}

CQuorWindowBackgroundSkin::~CQuorWindowBackgroundSkin() { Unload(); }

int CQuorWindowBackgroundSkin::ScaledX(int pixels) {
  return int(std::lround(pixels * CQuorLib::GetScaleX()));
}

int CQuorWindowBackgroundSkin::ScaledY(int pixels) {
  return int(std::lround(pixels * CQuorLib::GetScaleY()));
}

void CQuorWindowBackgroundSkin::SetDefaultSkinDef(CQuorWindowBackgroundSkinDef def) {
  m_DefaultSkinDef = def;
}

void CQuorWindowBackgroundSkin::Load() {
  Unload();
  LOGFONTW font{};
  KvnLoadFont(&font);
  font.lfHeight = ScaledY(kCaptionFontHeight);
  font.lfWeight = FW_NORMAL;
  m_hCaptionFont = CreateFontIndirectW(&font);
  Validate();
}

void CQuorWindowBackgroundSkin::Unload() {
  if (m_hCaptionFont) DeleteObject(m_hCaptionFont);
  m_hCaptionFont = nullptr;
}

void CQuorWindowBackgroundSkin::Validate() {
  if (m_hCaptionFont) m_nState = QUOR_SKIN_VALID;
}

void CQuorWindowBackgroundSkin::SetMenuBarVisible(BOOL visible) {
  m_SkinDef.m_bMenuBarVisible = visible;
}

int CQuorWindowBackgroundSkin::BodyTop() const {
  return CaptionHeight() + (m_SkinDef.m_bMenuBarVisible ? MenuBarHeight() : 0);
}

void CQuorWindowBackgroundSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx,
                                     int cy) {
  if (!window || !graphics) return;
  auto* control = static_cast<CQuorWindowBackgroundCtrl*>(window);
  const HWND frame = control->GetFrame();
  const HDC dc = *graphics;
  const CQuorWindowBackgroundSkinDef& def = m_SkinDef;
  const ARGB caption =
      GetForegroundWindow() == frame ? def.m_clrCaptionActive : def.m_clrCaptionInactive;
  GdiplusSession session;
  const int captionHeight = CaptionHeight(), footerHeight = FooterHeight();
  Step(dc).Fill(caption, 0, 0, cx, captionHeight);
  if (def.m_bMenuBarVisible) {
    Step(dc).Fill(caption, 0, captionHeight, cx, MenuBarHeight());
    Step(dc).Line(def.m_clrMenuLine1, 0, captionHeight, cx, captionHeight);
    Step(dc).Line(def.m_clrMenuLine2, 0, captionHeight + 1, cx, captionHeight + 1);
  }
  const int top = BodyTop();
  Step(dc).Fill(def.m_clrBody, 0, top, cx, cy - top);
  Step(dc).Line(def.m_clrFooterLine, 0, cy - footerHeight - 1, cx, cy - footerHeight - 1);
  Step(dc).Gradient(def.m_clrFooterTop, def.m_clrFooterBottom, 0, cy - footerHeight, cx,
                    footerHeight);
  Step(dc).Outline(def.m_clrFrame, cx, cy);
  DrawCaptionText(frame, dc, control->GetCaptionTextRect(cx));
}

void CQuorWindowBackgroundSkin::DrawCaptionText(HWND frame, HDC dc, const RECT& textRect) {
  if (!frame || !IsWindow(frame)) return;
  std::vector<WCHAR> text = WindowText(frame);
  if (!text[0]) return;
  RECT rect = textRect;
  const COLORREF oldColour = SetTextColor(dc, m_SkinDef.m_crCaptionText);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const HGDIOBJ oldFont = SelectObject(dc, m_hCaptionFont);
  DrawTextW(dc, text.data(), -1, &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, oldFont);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
}
