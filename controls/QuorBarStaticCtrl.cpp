#include "controls/QuorBarStaticCtrl.h"

namespace {

constexpr LONG kStaticDrawBits = SS_OWNERDRAW;  // 0xD: the static's drawing type bits

}  // namespace

CQuorBarStaticCtrl::CQuorBarStaticCtrl() { m_pfnWndProc = &CQuorBarStaticCtrl::WindowProc; }

CQuorBarStaticCtrl::~CQuorBarStaticCtrl() = default;

HWND CQuorBarStaticCtrl::Create(HWND parent, RECT& rect, unsigned int id, unsigned long style,
                                unsigned long exStyle) {
  HWND hwnd = CQuorWindowImpl<CQuorBarStaticSkin>::Create(u"Static", parent, rect, u"", id, style,
                                                          exStyle, nullptr);
  if (hwnd) SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | kStaticDrawBits);
  return hwnd;
}

BOOL CQuorBarStaticCtrl::SubclassWindow(HWND hwnd) {
  BOOL done = CQuorWindowImpl<CQuorBarStaticSkin>::SubclassWindow(hwnd);
  if (done) {
    LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    SetWindowLongW(hwnd, GWL_STYLE, (style & ~kStaticDrawBits) | WS_CLIPSIBLINGS);
  }
  return done;
}

void CQuorBarStaticCtrl::SizeToContent() {
  if (!m_hWnd || !m_pSkin) return;
  const SIZE largest = m_pSkin->GetLargestPieceSize();
  RECT rc;
  GetWindowRect(m_hWnd, &rc);
  int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  if (m_pSkin->IsHorizontal()) {
    if (largest.cy == 0) return;
    cy = largest.cy;
  } else {
    if (largest.cx == 0) return;
    cx = largest.cx;
  }
  SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

LRESULT CALLBACK CQuorBarStaticCtrl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only objects of this class install this procedure, so the object is one.
  auto* self = static_cast<CQuorBarStaticCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      return self->OnPaint(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
      return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      return self->OnSize(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
      self->DeleteBackBuffer();
      return self->CallPrevious(hwnd, msg, wParam, lParam);
    case WM_DRAWITEM:
    case OCM_DRAWITEM:
      return self->OnDrawItem(hwnd, msg, wParam, lParam);
    case WM_COMMAND:
      return SendMessageW(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    case UWM_INVALIDATEBACKBUFFER:
      InvalidateRect(hwnd, nullptr, TRUE);
      self->DeleteBackBuffer();
      return 0;
    case UWM_REPAINT:
      return self->OnRepaint(hwnd, msg, wParam, lParam);
    default:
      return CQuorWindowImpl<CQuorBarStaticSkin>::WindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CQuorBarStaticCtrl::OnEraseBkgnd(HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT CQuorBarStaticCtrl::OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CQuorWindowImpl<CQuorBarStaticSkin>::OnPaint(hwnd, msg, wParam, lParam);
}

LRESULT CQuorBarStaticCtrl::OnSize(HWND, UINT, WPARAM, LPARAM) {
  DeleteBackBuffer();
  return 0;
}

LRESULT CQuorBarStaticCtrl::OnRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CQuorWindowImpl<CQuorBarStaticSkin>::OnRepaint(hwnd, msg, wParam, lParam);
}

void CQuorBarStaticCtrl::OnPaint(PAINTSTRUCT* ps) {
  RECT client;
  if (!GetClientRect(m_hWnd, &client)) return;
  if (SkinIsValid())
    DrawBackBuffer(ps->hdc, client, ps->rcPaint);
  else
    DrawPlaceHolder(ps->hdc);
}
