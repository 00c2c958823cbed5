// The menu-bar part of CQuorWindowBackgroundCtrl: the frame's native menu shown as a
// skinned menu bar (CQuorMenuBarCtrl) in the band below the caption.
#include "chrome/QuorWindowBackground.h"

#include "chrome/QuorMenuBarCtrl.h"

void CQuorWindowBackgroundCtrl::MakeMenuBar(HWND view) {
  // A child window's menu slot holds its control id, not a menu.
  if (GetWindowLongW(m_hFrame, GWL_STYLE) & WS_CHILD) return;
  HMENU menu = GetMenu(m_hFrame);
  if (!menu) return;
  m_pMenuBar = new CQuorMenuBarCtrl;
  POINT at{0, CQuorWindowBackgroundSkin::CaptionHeight()};
  if (!m_pMenuBar->Create(menu, view, at, m_hFrame)) return;
  RECT client{};
  GetClientRect(view, &client);
  LayoutMenuBar(client.right);
  SetMenu(m_hFrame, nullptr);
}

void CQuorWindowBackgroundCtrl::DeleteMenuBar() {
  delete m_pMenuBar;
  m_pMenuBar = nullptr;
}

void CQuorWindowBackgroundCtrl::LayoutMenuBar(int width) {
  if (!m_pMenuBar || !m_pMenuBar->m_hWnd) return;
  SetWindowPos(m_pMenuBar->m_hWnd, nullptr, 0, CQuorWindowBackgroundSkin::CaptionHeight(), width,
               CQuorWindowBackgroundSkin::MenuBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQuorWindowBackgroundCtrl::InvalidateMenuBar() {
  if (!m_pMenuBar || !m_pMenuBar->m_hWnd) return;
  m_pMenuBar->DeleteBackBuffer();
  InvalidateRect(m_pMenuBar->m_hWnd, nullptr, TRUE);
}

HMENU CQuorWindowBackgroundCtrl::GetMenuHandle() {
  return m_pMenuBar ? m_pMenuBar->GetSourceMenu() : nullptr;
}

int CQuorWindowBackgroundCtrl::TranslateMenuAccelerator(MSG* msg) {
  return m_pMenuBar && msg ? m_pMenuBar->TranslateMenuAccelerator(msg) : 0;
}
