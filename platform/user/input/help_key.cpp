// DefWindowProcW's context help: F1 becomes WM_HELP for the window that got the key, and
// an unhandled WM_HELP goes on to the parent of a child window or the owner of a
// top-level window, so the nearest window that knows its help answers.
#include "platform/user/input/def_input.h"

#include <win/help.h>
#include <win/user.h>

namespace talix::user {
namespace {

// The window an unhandled WM_HELP goes on to: a child's parent, a top-level's owner.
HWND HelpTarget(HWND hwnd) {
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) return GetParent(hwnd);
  return GetWindow(hwnd, GW_OWNER);
}

void SendHelpForKey(HWND hwnd) {
  HELPINFO info{};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) ? GetDlgCtrlID(hwnd) : 0;
  info.hItemHandle = hwnd;
  GetCursorPos(&info.MousePos);
  SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

bool ModifierDown() { return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0; }

}  // namespace

bool DefHelpMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_KEYDOWN && wParam == VK_F1 && !ModifierDown()) {
    SendHelpForKey(hwnd);
    *result = 0;
    return true;
  }
  if (msg == WM_HELP) {
    HWND next = HelpTarget(hwnd);
    *result = next ? SendMessageW(next, WM_HELP, wParam, lParam) : TRUE;
    return true;
  }
  return false;
}

}  // namespace talix::user
