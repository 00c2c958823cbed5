#include "controls/QuorAniStaticCtrl.h"

#include "draw/QuorBitmap.h"

namespace {

// The type is a number, not flags: replace it, so that SS_RIGHT | 0xD does not make an
// enhanced-metafile static.
DWORD OwnerDrawType(DWORD style) { return (style & ~DWORD(SS_TYPEMASK)) | SS_OWNERDRAW; }

}  // namespace

CQuorAniStaticCtrl::CQuorAniStaticCtrl() {
  m_pfnWndProc = &CQuorAniStaticCtrl::AniStaticWindowProc;
}

CQuorAniStaticCtrl::~CQuorAniStaticCtrl() { KillAnimationTimer(); }

HWND CQuorAniStaticCtrl::Create(HWND parent, RECT& rect, unsigned int id, unsigned long style,
                                unsigned long exStyle) {
  HWND hwnd = CQuorWindowImpl::Create(u"Static", parent, rect, nullptr, id, DWORD(style),
                                      DWORD(exStyle), nullptr);
  if (!hwnd) return nullptr;
  SetWindowLongW(hwnd, GWL_STYLE, LONG(OwnerDrawType(DWORD(GetWindowLongW(hwnd, GWL_STYLE)))));
  return hwnd;
}

BOOL CQuorAniStaticCtrl::SubclassWindow(HWND hwnd) {
  const BOOL result = CQuorWindowImpl::SubclassWindow(hwnd);
  if (!result) return result;
  const DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  SetWindowLongW(hwnd, GWL_STYLE, LONG(OwnerDrawType(style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)));
  return result;
}

HWND CQuorAniStaticCtrl::UnsubclassWindow(BOOL force) {
  KillAnimationTimer();
  return CQuorWindowImpl::UnsubclassWindow(force);
}

void CQuorAniStaticCtrl::SizeToContent() {
  CQuorBitmap* first = m_pSkin ? m_pSkin->GetFrame(0) : nullptr;
  if (!m_hWnd || !first) return;
  SetWindowPos(m_hWnd, nullptr, 0, 0, first->GetWidth(), first->GetHeight(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CQuorAniStaticCtrl::StartAnimation() {
  if (!m_hWnd || !m_pSkin) return;
  m_nFrame = 0;
  DrawNow();
  m_nTimerID = SetTimer(m_hWnd, QUOR_ANISTATIC_TIMER, m_pSkin->GetInterval(), nullptr);
}

void CQuorAniStaticCtrl::StopAnimation() { KillAnimationTimer(); }

void CQuorAniStaticCtrl::KillAnimationTimer() {
  if (m_nTimerID && m_hWnd && IsWindow(m_hWnd)) KillTimer(m_hWnd, QUOR_ANISTATIC_TIMER);
  m_nTimerID = 0;
}

void CQuorAniStaticCtrl::DrawNow() {
  DeleteBackBuffer();
  if (!SkinIsValid()) return;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  HDC dc = GetDC(m_hWnd);
  if (!dc) return;
  DrawBackBuffer(dc, client, client);
  ReleaseDC(m_hWnd, dc);
}

LRESULT CALLBACK CQuorAniStaticCtrl::AniStaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                         LPARAM lParam) {
  auto* self = static_cast<CQuorAniStaticCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
    case WM_DRAWITEM: return self->OnPaint(hwnd, msg, wParam, lParam);
    case WM_TIMER: return self->OnTimer(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_SIZE: return self->OnSize(hwnd, msg, wParam, lParam);
    case WM_DESTROY: return self->OnDestroy(hwnd, msg, wParam, lParam);
    default: return CQuorWindowImpl::WindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CQuorAniStaticCtrl::OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps{};
  if (BeginPaint(hwnd, &ps)) {
    RECT client{};
    GetClientRect(hwnd, &client);
    if (SkinIsValid())
      DrawBackBuffer(ps.hdc, client, client);
    else
      DrawPlaceHolder(ps.hdc);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CQuorAniStaticCtrl::OnTimer(HWND hwnd, UINT, WPARAM, LPARAM) {
  if (!SkinIsValid()) return 0;
  const DWORD count = m_pSkin->GetFrameCount();
  m_nFrame = m_nFrame + 1 >= count ? 0 : m_nFrame + 1;
  DrawNow();
  m_nTimerID = SetTimer(hwnd, QUOR_ANISTATIC_TIMER, m_pSkin->GetInterval(), nullptr);
  return 0;
}

LRESULT CQuorAniStaticCtrl::OnSize(HWND, UINT, WPARAM, LPARAM) {
  DeleteBackBuffer();
  return 0;
}

LRESULT CQuorAniStaticCtrl::OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  KillAnimationTimer();
  DeleteBackBuffer();
  return 0;
}
