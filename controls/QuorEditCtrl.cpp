#include "controls/QuorEditCtrl.h"

#include "draw/QuorGraphics.h"

namespace {

// Where the client area lies in the window's own coordinates: inside a border as thick on
// both sides (so the same in a mirrored window, whose window DC is mirrored too).
RECT ClientInWindow(HWND hwnd) {
  RECT client{}, window{};
  GetClientRect(hwnd, &client);
  GetWindowRect(hwnd, &window);
  const int left = (window.right - window.left - client.right) / 2;
  const int top = (window.bottom - window.top - client.bottom) / 2;
  OffsetRect(&client, left, top);
  return client;
}

}  // namespace

CQuorEditCtrl::CQuorEditCtrl() { m_pfnWndProc = &CQuorEditCtrl::EditWindowProc; }

CQuorEditCtrl::~CQuorEditCtrl() {
  CQuorEditSkin* skin = m_pSkin;
  m_pSkin = nullptr;
  delete skin;
}

BOOL CQuorEditCtrl::SubclassWindow(HWND hwnd) {
  const BOOL result = CQuorWindowImpl::SubclassWindow(hwnd);
  if (!result) return result;
  const DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  SetWindowLongW(hwnd, GWL_STYLE, LONG(style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER));
  delete m_pSkin;
  auto* skin = new CQuorEditSkin;
  skin->Load();
  skin->Validate();
  SetSkin(skin);
  return result;
}

LRESULT CQuorEditCtrl::OnEraseBkgnd(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  HWND parent = GetParent(hwnd);
  if (!IsWindow(parent)) return 1;
  PAINTSTRUCT ps{};
  ps.hdc = reinterpret_cast<HDC>(wParam);
  GetClientRect(hwnd, &ps.rcPaint);
  SendMessageW(parent, UWM_REPAINT, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&ps));
  return 1;
}

LRESULT CQuorEditCtrl::OnNCPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  m_eState = IsWindowEnabled(hwnd) ? eEditBoxEnabled : eEditBoxDisabled;
  HDC dc = GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
  if (!dc) return 0;
  RECT window{};
  GetWindowRect(hwnd, &window);
  const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
  // The edit paints its client area itself: the border's picture stays out of it.
  const RECT client = ClientInWindow(hwnd);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  if (SkinIsValid())
    DrawBackBuffer(dc, whole, whole);
  else
    DrawPlaceHolder(dc);
  ReleaseDC(hwnd, dc);
  return 0;
}

void CQuorEditCtrl::Draw(CQuorGraphics* graphics, int cx, int cy) {
  // The buffer is window-sized while the parent's picture is found from the client area:
  // fetch it again from the window's top-left corner.
  const RECT client = ClientInWindow(m_hWnd);
  if (client.left || client.top) {
    POINT old{};
    SetViewportOrgEx(*graphics, client.left, client.top, &old);
    DrawParentBackBuffer(*graphics, RECT{-client.left, -client.top, cx - client.left,
                                         cy - client.top});
    SetViewportOrgEx(*graphics, old.x, old.y, nullptr);
  }
  if (m_pSkin) m_pSkin->Draw(this, graphics, cx, cy);
}

LRESULT CALLBACK CQuorEditCtrl::EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CQuorEditCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_ERASEBKGND: return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_NCPAINT: return self->OnNCPaint(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      self->DeleteBackBuffer();  // the buffer is as large as the window
      return self->CallPrevious(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
    case UWM_INVALIDATEBACKBUFFER: return CQuorWindowImpl::WindowProc(hwnd, msg, wParam, lParam);
    default: return self->CallPrevious(hwnd, msg, wParam, lParam);
  }
}
