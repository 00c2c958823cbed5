// CQuorTooltip's answers to the tooltip's notifications: the text, the size and the look.
#include "skin/QuorTooltip.h"

#include "base/gdiplus_session.h"

#include <gdiplus.h>
#include <win/commctrl.h>

namespace {

// Margin around the text on each side.
constexpr int kMargin = 10;
// The background: a line gradient down the client rectangle, kTopColour in the first
// row, as GDI+ draws it (each row takes the colour at its centre, t = y / height).
constexpr Gdiplus::ARGB kTopColour = 0xFFF8F8F8;
constexpr Gdiplus::ARGB kBottomColour = 0xFFE7E7E7;

// Read once: the tooltip keeps the text colour the system had when it was first drawn.
COLORREF TextColour() {
  static const COLORREF colour = GetSysColor(COLOR_BTNTEXT);
  return colour;
}

void FillGradient(HDC dc, const RECT& rect) {
  using namespace Gdiplus;
  talix::draw::GdiplusSession session;
  GpGraphics* graphics = nullptr;
  if (GdipCreateFromHDC(dc, &graphics) != Ok) return;
  GpRect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  GpLineGradient* brush = nullptr;
  if (GdipCreateLineBrushFromRectWithAngleI(&area, kTopColour, kBottomColour, 90, FALSE,
                                            WrapModeTile, &brush) == Ok) {
    auto* fill = reinterpret_cast<GpBrush*>(brush);
    GdipFillRectangleI(graphics, fill, area.X, area.Y, area.Width, area.Height);
    GdipDeleteBrush(fill);
  }
  GdipDeleteGraphics(graphics);
}

// The text's extent with `font` on `dc`, as DrawTextW with flags 0 lays it out.
RECT MeasureText(HDC dc, HFONT font, const WCHAR* text) {
  RECT extent{0, 0, 0, 0};
  if (!text) return extent;
  HGDIOBJ oldFont = SelectObject(dc, font);
  DrawTextW(dc, text, -1, &extent, DT_CALCRECT);
  SelectObject(dc, oldFont);
  return extent;
}

}  // namespace

LRESULT CQuorTooltip::OnTTNGetDispInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
  info->lpszText = m_pszText;
  return 0;
}

LRESULT CQuorTooltip::OnTTNShow(WPARAM, LPARAM lParam) {
  HWND tooltip = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
  HDC dc = GetWindowDC(tooltip);
  if (!dc) return 1;
  RECT text = MeasureText(dc, m_hFont, m_pszText);
  ReleaseDC(tooltip, dc);
  SetWindowPos(tooltip, nullptr, 0, 0, text.right + 2 * kMargin, text.bottom + 2 * kMargin,
               SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  return 1;
}

LRESULT CQuorTooltip::OnTTNCustomDraw(WPARAM, LPARAM lParam) {
  auto* draw = reinterpret_cast<NMTTCUSTOMDRAW*>(lParam);
  HDC dc = draw->nmcd.hdc;
  RECT client{0, 0, 0, 0};
  GetClientRect(draw->nmcd.hdr.hwndFrom, &client);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // The control draws its own look now; clipped away, it never shows.
      ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
      return CDRF_NOTIFYPOSTPAINT;
    case CDDS_POSTPAINT: break;
    default: return 0;
  }
  SelectClipRgn(dc, nullptr);
  FillGradient(dc, client);
  if (!m_pszText) return CDRF_SKIPDEFAULT;
  COLORREF oldColour = SetTextColor(dc, TextColour());
  int oldMode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, m_hFont);
  RECT text{0, 0, 0, 0};
  DrawTextW(dc, m_pszText, -1, &text, DT_CALCRECT);
  OffsetRect(&text, (client.right - text.right) / 2, (client.bottom - text.bottom) / 2);
  DrawTextW(dc, m_pszText, -1, &text, 0);
  SelectObject(dc, oldFont);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  return CDRF_SKIPDEFAULT;
}
