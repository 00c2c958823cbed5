#include "controls/QuorToolTipLink.h"

#include "frame/QuorLib.h"

#include <win/commctrl.h>

namespace talix::controls {

void SetControlToolTip(HWND* tooltip, HWND control, const WCHAR* text) {
  if (!control) return;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<LPWSTR>(text);
  if (*tooltip) {
    SendMessageW(*tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  *tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, 0, 0, 0, 0, 0, control, nullptr,
                             CQuorLib::GetInstance(), nullptr);
  if (*tooltip && SendMessageW(*tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
    SendMessageW(*tooltip, TTM_ACTIVATE, TRUE, 0);
}

void RelayToToolTip(HWND tooltip, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!tooltip) return;
  MSG relayed{};
  relayed.hwnd = hwnd;
  relayed.message = msg;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  relayed.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace talix::controls
