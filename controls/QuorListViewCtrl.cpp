#include "controls/QuorListViewCtrl.h"

#include "base/gdiplus_session.h"
#include "frame/QuorLib.h"

#include <win/commctrl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr LONG kStyleCleared = 0x0002 | LVS_NOSCROLL | WS_HSCROLL | WS_VSCROLL;  // bit 1: list and small icon
constexpr LONG kStyleSet = LVS_REPORT | LVS_OWNERDRAWFIXED | WS_BORDER;
constexpr int kTitleLength = 260;

// Draws a one-pixel line with GDI+ from (x1, y1) to (x2, y2).
void DrawLine(Gdiplus::GpGraphics* g, Gdiplus::ARGB colour, int x1, int y1, int x2, int y2) {
  using namespace Gdiplus;
  GpPen* pen = nullptr;
  if (GdipCreatePen1(colour, 1.0f, UnitWorld, &pen) != Ok) return;
  GdipDrawLine(g, pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
  GdipDeletePen(pen);
}

}  // namespace

CQuorListViewCtrl::CQuorListViewCtrl()
    : m_pHeaderSkin(nullptr),
      m_hHeader(nullptr),
      m_pListSkin(nullptr),
      m_pfnHeaderPrevWndProc(nullptr),
      m_lHeaderPrevUserData(0) {
  m_pfnWndProc = &CQuorListViewCtrl::WindowProc;
}

CQuorListViewCtrl::~CQuorListViewCtrl() {
  RestoreHeader();
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  DeleteBackBuffer();
  delete m_pHeaderSkin;
  m_pHeaderSkin = nullptr;
  m_pSkin = nullptr;
  delete m_pListSkin;
  m_pListSkin = nullptr;
}

BOOL CQuorListViewCtrl::SubclassWindow(HWND hwnd) {
  BOOL done = CQuorWindowImpl<CQuorListViewSkin>::SubclassWindow(hwnd);
  if (!done) return done;
  SetWindowLongW(hwnd, GWL_STYLE, (GetWindowLongW(hwnd, GWL_STYLE) & ~kStyleCleared) | kStyleSet);
  SubclassHeader();
  // The same size again, so that the list lays itself out with its new styles and header.
  RECT rc;
  GetWindowRect(hwnd, &rc);
  SetWindowPos(hwnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOOWNERZORDER | SWP_NOZORDER | SWP_NOMOVE);
  if (!m_pListSkin) m_pListSkin = new CQuorListViewSkin;
  m_pListSkin->Load();
  SetSkin(m_pListSkin);
  return done;
}

HWND CQuorListViewCtrl::UnsubclassWindow(BOOL force) {
  HWND hwnd = CQuorWindowImpl<CQuorListViewSkin>::UnsubclassWindow(force);
  if (hwnd) RestoreHeader();
  return hwnd;
}

void CQuorListViewCtrl::SubclassHeader() {
  HWND header = reinterpret_cast<HWND>(SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
  if (!header) return;
  if (!m_pHeaderSkin) m_pHeaderSkin = new CQuorListViewHeaderSkin;
  m_pHeaderSkin->Load();
  SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(m_pHeaderSkin->GetLargeFont()), TRUE);
  m_hHeader = header;
  m_lHeaderPrevUserData = SetWindowLongPtrW(header, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_pfnHeaderPrevWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CQuorListViewCtrl::HeaderProc)));
}

void CQuorListViewCtrl::RestoreHeader() {
  if (!m_hHeader) return;
  if (IsWindow(m_hHeader) &&
      GetWindowLongPtrW(m_hHeader, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CQuorListViewCtrl::HeaderProc) &&
      GetWindowLongPtrW(m_hHeader, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
    SetWindowLongPtrW(m_hHeader, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnHeaderPrevWndProc));
    SetWindowLongPtrW(m_hHeader, GWLP_USERDATA, m_lHeaderPrevUserData);
    // The header draws itself again, with its native look.
    InvalidateRect(m_hHeader, nullptr, TRUE);
  }
  m_hHeader = nullptr;
  m_pfnHeaderPrevWndProc = nullptr;
  m_lHeaderPrevUserData = 0;
}

LRESULT CALLBACK CQuorListViewCtrl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only objects of this class install this procedure, so the object is one.
  auto* self = static_cast<CQuorListViewCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_ERASEBKGND:
      return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
      self->RestoreHeader();
      return self->CallPrevious(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
      return self->OnNcDestroy(hwnd, msg, wParam, lParam);
    default:
      // Rows, scrolling, notifications and painting stay the native list's.
      return self->CallPrevious(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK CQuorListViewCtrl::HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CQuorListViewCtrl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || self->m_hHeader != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      return self->OnPaintHeader(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
      return self->OnEraseHeaderBkgnd(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY: {
      WNDPROC previous = self->m_pfnHeaderPrevWndProc;
      self->RestoreHeader();
      return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
    }
    default:
      return CallWindowProcW(self->m_pfnHeaderPrevWndProc, hwnd, msg, wParam, lParam);
  }
}

LRESULT CQuorListViewCtrl::OnEraseBkgnd(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  return 1;
}

LRESULT CQuorListViewCtrl::OnEraseHeaderBkgnd(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  using namespace Gdiplus;
  if (!m_pHeaderSkin) return 1;
  const CQuorListViewHeaderSkinDef& def = m_pHeaderSkin->GetDef();
  RECT client;
  GetClientRect(hwnd, &client);
  const int w = client.right, h = client.bottom;
  GdiplusSession session;
  GpGraphics* g = nullptr;
  if (GdipCreateFromHDC(reinterpret_cast<HDC>(wParam), &g) != Ok) return 1;
  GpRectF area{0, 0, REAL(w), REAL(h)};
  GpLineGradient* brush = nullptr;
  if (GdipCreateLineBrushFromRectWithAngle(&area, def.m_clrHeaderTop, def.m_clrHeaderBottom, 90, FALSE,
                                           WrapModeTile, &brush) == Ok) {
    GdipSetLineWrapMode(brush, WrapModeTile);
    GdipFillRectangle(g, reinterpret_cast<GpBrush*>(brush), 0, 0, REAL(w), REAL(h));
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
  }
  DrawLine(g, def.m_clrHeaderLine, 0, h - 1, w, h - 1);
  GdipDeleteGraphics(g);
  return 1;
}

LRESULT CQuorListViewCtrl::OnPaintHeader(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc && m_pHeaderSkin) {
    const int count = int(SendMessageW(hwnd, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) DrawHeaderColumn(dc, i);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

void CQuorListViewCtrl::DrawHeaderColumn(HDC dc, int index) {
  using namespace Gdiplus;
  const CQuorListViewHeaderSkinDef& def = m_pHeaderSkin->GetDef();
  RECT r;
  if (!SendMessageW(m_hHeader, HDM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r))) return;
  // Signed: a header lower than the separator puts its ends above and below, not far away.
  const int middle = int(r.bottom - r.top) / 2;
  const int half = int(std::lround(def.m_nSeparatorHeight * CQuorLib::GetScaleY())) / 2;
  {
    GdiplusSession session;
    GpGraphics* g = nullptr;
    if (GdipCreateFromHDC(dc, &g) == Ok) {
      DrawLine(g, def.m_clrHeaderLine, r.right - 1, middle - half, r.right - 1, middle + half);
      GdipDeleteGraphics(g);
    }
  }
  WCHAR title[kTitleLength] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = title;
  item.cchTextMax = kTitleLength;
  SendMessageW(m_hHeader, HDM_GETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  const int indent = int(std::lround(def.m_nTextIndent * CQuorLib::GetScaleX()));
  RECT text{r.left + indent, r.top, r.right, r.bottom};
  const int mode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ font = SelectObject(dc, m_pHeaderSkin->GetSmallFont());
  const COLORREF colour = SetTextColor(dc, m_pHeaderSkin->GetTextColor());
  DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER);
  SetTextColor(dc, colour);
  SelectObject(dc, font);
  SetBkMode(dc, mode);
}
