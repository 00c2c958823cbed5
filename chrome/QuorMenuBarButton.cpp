#include "chrome/QuorMenuBarButton.h"

#include "skin/QuorPaintCycle.h"

CQuorMenuBarButtonCtrl::~CQuorMenuBarButtonCtrl() {
  // The base destructor may still destroy the window; it must not find a freed skin.
  CQuorMenuBarButtonSkin* skin = m_pSkin;
  m_pSkin = nullptr;
  delete skin;
}

RECT CQuorMenuBarButtonCtrl::MeasureLabel(HWND parent, POINT pos, const WCHAR* text) const {
  RECT failed{pos.x, pos.y, 0, 0};
  if (!text || !m_pSkin) return failed;
  HWND owner = parent;
  HDC dc = GetDC(owner);
  if (!dc) dc = GetDC(owner = nullptr);
  if (!dc) return failed;
  HGDIOBJ oldFont = SelectObject(dc, m_pSkin->GetFont());
  RECT extent{0, 0, 0, 0};
  const int height = DrawTextW(dc, text, -1, &extent, DT_CALCRECT);
  SelectObject(dc, oldFont);
  ReleaseDC(owner, dc);
  if (!height) return failed;
  return RECT{pos.x, pos.y, pos.x + (extent.right - extent.left) + 10,
              pos.y + (extent.bottom - extent.top) + 8};
}

HWND CQuorMenuBarButtonCtrl::Create(HWND parent, POINT* pos, const WCHAR* text, UINT id,
                                    RECT* rect) {
  if (!pos) return nullptr;
  if (!m_pSkin) {
    auto* skin = new CQuorMenuBarButtonSkin;
    skin->Load();
    SetSkin(skin);
  }
  RECT area = MeasureLabel(parent, *pos, text);
  HWND hwnd = CQuorWindowImpl::Create(u"Button", parent, area, text, id, WS_CHILD | WS_VISIBLE,
                                      WS_EX_NOPARENTNOTIFY, nullptr);
  if (hwnd) {
    m_nCtrlID = id;
    m_pSkin->SetLabelText(text);
    SetTooltip(text);
  }
  if (rect) *rect = area;
  return hwnd;
}

LRESULT CQuorMenuBarButtonCtrl::OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  m_nGraphicalState = (m_lStateFlags & BST_CHECKED) ? 2 : m_bHot ? 1 : 0;
  PaintBackBufferOrPlaceHolder(*this, hwnd);
  return 0;
}

void CQuorMenuBarButtonCtrl::NotifyParent(HWND hwnd, UINT message) {
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, message, reinterpret_cast<WPARAM>(this), 0);
}

LRESULT CQuorMenuBarButtonCtrl::OnLButtonDown(HWND hwnd, UINT, WPARAM, LPARAM) {
  NotifyParent(hwnd, UWM_MENUBAR_MOUSEDOWN);
  return 0;
}

LRESULT CQuorMenuBarButtonCtrl::OnLButtonUp(HWND hwnd, UINT, WPARAM, LPARAM) {
  NotifyParent(hwnd, UWM_MENUBAR_MOUSEUP);
  return 0;
}

LRESULT CQuorMenuBarButtonCtrl::OnMouseMove(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CQuorButtonImpl::OnMouseMove(hwnd, msg, wParam, lParam);
  NotifyParent(hwnd, UWM_MENUBAR_MOUSEMOVE);
  return 0;
}
