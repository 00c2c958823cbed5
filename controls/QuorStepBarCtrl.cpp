#include "controls/QuorStepBarCtrl.h"

#include "controls/QuorToolTipLink.h"
#include "draw/QuorBitmap.h"
#include "frame/QuorLib.h"
#include "resources/theme/theme_ids.h"

namespace {

// The bar's class, with nothing of its own behind the control's procedure.
bool RegisterStepBarClass() {
  HINSTANCE instance = CQuorLib::GetInstance();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(instance, QUOR_STEPBAR_CLASS, &wc)) return true;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = QUOR_STEPBAR_CLASS;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

CQuorStepBarCtrl::CQuorStepBarCtrl() { m_pfnWndProc = &CQuorStepBarCtrl::StepBarWindowProc; }

CQuorStepBarCtrl::~CQuorStepBarCtrl() {
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  if (m_hToolTip && IsWindow(m_hToolTip)) DestroyWindow(m_hToolTip);
  m_hToolTip = nullptr;
  DeleteBackBuffer();
  DeleteOwnSkin();
}

void CQuorStepBarCtrl::DeleteOwnSkin() {
  CQuorStepBarSkin* skin = m_pSkin;
  m_pSkin = nullptr;
  if (m_bOwnsSkin) delete skin;
  m_bOwnsSkin = false;
}

void CQuorStepBarCtrl::SetSkin(CQuorStepBarSkin* skin) {
  if (skin == m_pSkin) return;
  DeleteOwnSkin();
  m_pSkin = skin;
}

HWND CQuorStepBarCtrl::Create(HWND parent, RECT& rect, unsigned int id, unsigned long style,
                              unsigned long exStyle) {
  if (!RegisterStepBarClass()) return nullptr;
  HWND hwnd = CQuorWindowImpl::Create(QUOR_STEPBAR_CLASS, parent, rect, nullptr, id,
                                      DWORD(style), DWORD(exStyle), nullptr);
  if (!hwnd) return nullptr;
  m_dwSavedStyle = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  SetWindowLongW(hwnd, GWL_STYLE, LONG(m_dwSavedStyle | 0x10));
  return hwnd;
}

BOOL CQuorStepBarCtrl::SubclassWindow(HWND hwnd) {
  const BOOL result = CQuorWindowImpl::SubclassWindow(hwnd);
  if (!result) return result;
  const DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  SetWindowLongW(hwnd, GWL_STYLE, LONG(style & ~DWORD(WS_BORDER)));
  const DWORD exStyle = DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE));
  SetWindowLongW(hwnd, GWL_EXSTYLE, LONG(exStyle & ~DWORD(0x4)));
  SetButtonSkin();
  SizeToContent();
  return result;
}

void CQuorStepBarCtrl::SetButtonSkin() {
  CQuorStepBarSkin::m_DefaultSkinDef = CQuorStepBarSkinDef{
      1,
      IDB_STEPBAR_BACKGROUND,
      IDB_STEPBAR_LEFT,
      IDB_STEPBAR_FILL,
      IDB_STEPBAR_RIGHT,
      IDB_STEPBAR_SEPARATOR,
      GetSysColor(COLOR_BTNTEXT),
      static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))};
  if (!m_pSkin) {
    m_pSkin = new CQuorStepBarSkin;
    m_bOwnsSkin = true;
  }
  m_pSkin->SetSkinDef(CQuorStepBarSkin::m_DefaultSkinDef);
  m_pSkin->Load(true);
  DeleteBackBuffer();
}

void CQuorStepBarCtrl::SizeToContent() {
  if (!m_hWnd) return;
  SIZE size{0, 0};
  if (m_pSkin) {
    CQuorStepBarStateSkin& state = m_pSkin->GetStateSkin();
    for (CQuorBitmap* piece : {state.GetBackground(), state.GetFill(), state.GetRight()})
      if (piece) {
        size = SIZE{piece->GetWidth(), piece->GetHeight()};
        break;
      }
  }
  SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CQuorStepBarCtrl::SetToolTipText(const WCHAR* text) {
  talix::controls::SetControlToolTip(&m_hToolTip, m_hWnd, text);
}

LRESULT CALLBACK CQuorStepBarCtrl::StepBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                     LPARAM lParam) {
  auto* self = static_cast<CQuorStepBarCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: return self->OnCreate(hwnd, msg, wParam, lParam);
    case WM_DESTROY: return self->OnDestroy(hwnd, msg, wParam, lParam);
    case WM_PAINT:
    case WM_DRAWITEM: return self->OnDrawItem(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_NCPAINT: return 1;
    case WM_COMMAND: return self->OnCommand(hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE: return self->OnMouseMove(hwnd, msg, wParam, lParam);
    case WM_MOUSELEAVE: return self->OnMouseLeave(hwnd, msg, wParam, lParam);
    default: return CQuorWindowImpl::WindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CQuorStepBarCtrl::OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  if (m_hToolTip && IsWindow(m_hToolTip)) DestroyWindow(m_hToolTip);
  m_hToolTip = nullptr;
  DeleteBackBuffer();
  return 0;
}

LRESULT CQuorStepBarCtrl::OnDrawItem(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  m_eState = eStepBarNormal;
  DeleteBackBuffer();
  if (dc) {
    if (SkinIsValid())
      DrawBackBuffer(ps.hdc, client, client);
    else
      DrawPlaceHolder(ps.hdc);
  }
  m_ePrevState = m_eState;
  EndPaint(hwnd, &ps);
  return 1;
}

LRESULT CQuorStepBarCtrl::OnMouseMove(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  talix::controls::RelayToToolTip(m_hToolTip, hwnd, msg, wParam, lParam);
  if (m_bHover || (m_bCapture && GetCapture() == hwnd)) return 0;
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof(request);
  request.dwFlags = TME_LEAVE;
  request.hwndTrack = hwnd;
  if (TrackMouseEvent(&request)) {
    m_bHover = true;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return 0;
}

LRESULT CQuorStepBarCtrl::OnMouseLeave(HWND hwnd, UINT, WPARAM, LPARAM) {
  m_bHover = false;
  InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

LRESULT CQuorStepBarCtrl::OnCommand(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) == 1 && LOWORD(wParam) == QUOR_STEPBAR_REPAINT_ID)
    InvalidateRect(hwnd, nullptr, TRUE);
  return 1;
}
