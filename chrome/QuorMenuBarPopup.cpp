// CQuorMenuBarCtrl while a popup shows: opening it under its button, the message-filter
// hook of the menu loop, and switching to the neighbouring popups by key and by mouse.
//
// A switch never nests menu loops: it cancels the running loop (WM_CANCELMODE to the
// bar ends the menu in the window manager's default handling) and posts the opening of
// the next popup, which runs once TrackPopupMenuEx has returned.
#include "chrome/QuorMenuBarCtrl.h"

#include <cmath>

// The process-wide state of the one popup that can show at a time; both are set only
// while OnOpenPopup runs TrackPopupMenuEx.
struct MenuBarHook {
  static HHOOK s_hHook;
  static CQuorMenuBarCtrl* s_pBar;

  static LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_MENU && s_pBar && lParam)
      s_pBar->FilterLoopMessage(*reinterpret_cast<const MSG*>(lParam));
    return CallNextHookEx(s_hHook, code, wParam, lParam);
  }
};

HHOOK MenuBarHook::s_hHook = nullptr;
CQuorMenuBarCtrl* MenuBarHook::s_pBar = nullptr;

namespace {

bool WindowHolds(HWND hwnd, POINT screen) {
  RECT rect{};
  return hwnd && GetWindowRect(hwnd, &rect) && PtInRect(&rect, screen);
}

// Whole pixels between two points, truncated.
int Distance(POINT a, POINT b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return int(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void CQuorMenuBarCtrl::PostOpen(int index) {
  PostMessageW(m_hWnd, UWM_MENUBAR_OPENPOPUP, WPARAM(index),
               reinterpret_cast<LPARAM>(m_ppButtons[index]));
}

LRESULT CQuorMenuBarCtrl::OnMouseDownOnBarButton(HWND, UINT, WPARAM wParam, LPARAM) {
  if (m_bSkipMouseDown) {
    m_bSkipMouseDown = FALSE;
    return 0;
  }
  auto* button = reinterpret_cast<CQuorMenuBarButtonCtrl*>(wParam);
  if (button == m_pActiveButton) return 0;
  const int index = IndexOf(button);
  if (index >= 0) PostOpen(index);
  return 0;
}

LRESULT CQuorMenuBarCtrl::OnMouseMoveOnBarButton(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  auto* button = reinterpret_cast<CQuorMenuBarButtonCtrl*>(wParam);
  if (!m_pActiveButton || button == m_pActiveButton) return 0;
  SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
  const int index = IndexOf(button);
  if (index >= 0) PostOpen(index);
  return 0;
}

LRESULT CQuorMenuBarCtrl::OnOpenPopup(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
  auto* button = reinterpret_cast<CQuorMenuBarButtonCtrl*>(lParam);
  const int index = int(wParam);
  if (index >= m_nItems || IndexOf(button) != index || !button->m_hWnd || MenuBarHook::s_pBar)
    return 0;
  RECT rect{};
  GetWindowRect(button->m_hWnd, &rect);
  SendMessageW(button->m_hWnd, BM_SETCHECK, 1, 0);
  m_pActiveButton = button;
  MenuBarHook::s_hHook =
      SetWindowsHookExW(WH_MSGFILTER, &MenuBarHook::FilterProc, nullptr, GetCurrentThreadId());
  MenuBarHook::s_pBar = this;
  HMENU popup = GetSubMenu(m_hMenu, index);
  if (popup) {
    // A mirrored bar hangs its popups from the buttons' right edges, laid out right to
    // left, so that the whole picture is the mirror of the left-to-right one.
    const bool mirrored = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const UINT flags = TPM_LEFTBUTTON | (mirrored ? TPM_RIGHTALIGN | TPM_LAYOUTRTL : 0);
    TrackPopupMenuEx(popup, flags, mirrored ? rect.right : rect.left, rect.bottom, hwnd, nullptr);
  }
  if (MenuBarHook::s_hHook) UnhookWindowsHookEx(MenuBarHook::s_hHook);
  MenuBarHook::s_hHook = nullptr;
  const bool alive = MenuBarHook::s_pBar == this;
  MenuBarHook::s_pBar = nullptr;
  // An item without a popup (or a popup that could not open) sends no WM_EXITMENULOOP:
  // the button must not stay open.
  if (alive && m_pActiveButton == button) CloseActiveButton();
  return 0;
}

void CQuorMenuBarCtrl::DetachFromMenuLoop() {
  if (MenuBarHook::s_pBar != this) return;
  MenuBarHook::s_pBar = nullptr;
  EndMenu();
}

void CQuorMenuBarCtrl::CloseActiveButton() {
  if (m_pActiveButton && m_pActiveButton->m_hWnd)
    SendMessageW(m_pActiveButton->m_hWnd, BM_SETCHECK, 0, 0);
  m_pActiveButton = nullptr;
}

LRESULT CQuorMenuBarCtrl::OnFilterMenuMessage(HWND, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_EXITMENULOOP || !m_pActiveButton) return 1;
  POINT cursor{};
  // The press that closed the popup over its own button must not open it again.
  if (GetCursorPos(&cursor) && WindowHolds(m_pActiveButton->m_hWnd, cursor))
    m_bSkipMouseDown = TRUE;
  CloseActiveButton();
  return 1;
}

int CQuorMenuBarCtrl::NeighbourWithWindow(int from, int step) const {
  for (int tries = 0, at = from; tries < m_nItems; ++tries) {
    at = (at + step + m_nItems) % m_nItems;
    if (m_ppButtons[at] && m_ppButtons[at]->m_hWnd) return at;
  }
  return -1;
}

void CQuorMenuBarCtrl::SwitchByKey(int step) {
  const int from = IndexOf(m_pActiveButton);
  if (from < 0) return;
  const int to = NeighbourWithWindow(from, step);
  if (to < 0) return;
  SendMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
  GetCursorPos(&m_ptKeyboardSwitch);
  m_bKeyboardSwitch = TRUE;
  PostOpen(to);
}

void CQuorMenuBarCtrl::FollowMouse(POINT screen) {
  if (m_bKeyboardSwitch && Distance(m_ptKeyboardSwitch, screen) < 3) return;
  m_bKeyboardSwitch = FALSE;
  m_ptKeyboardSwitch = POINT{0, 0};
  if (!m_pActiveButton || WindowHolds(m_pActiveButton->m_hWnd, screen)) return;
  for (int i = 0; i < m_nItems; ++i) {
    HWND button = m_ppButtons[i] ? m_ppButtons[i]->m_hWnd : nullptr;
    if (!WindowHolds(button, screen)) continue;
    POINT client = screen;
    ScreenToClient(button, &client);
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    return;
  }
}

void CQuorMenuBarCtrl::FilterLoopMessage(const MSG& msg) {
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT))
    SwitchByKey(msg.wParam == VK_LEFT ? -1 : 1);
  else if (msg.message == WM_MOUSEMOVE)
    FollowMouse(msg.pt);
}
