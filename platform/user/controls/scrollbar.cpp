#include "platform/user/controls/scrollbar.h"

#include "platform/user/controls/scrollbar_frame.h"
#include "platform/user/controls/scrollbar_store.h"
#include "platform/user/controls/scrollbar_track.h"

namespace talix::user::controls {
namespace {

bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }
bool SizeBox(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

void Paint(HWND hwnd, HDC hdc) {
  RECT client;
  GetClientRect(hwnd, &client);
  if (SizeBox(hwnd)) {
    FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
    return;
  }
  ScrollBarLook look = LookOfBar(hwnd, SB_CTL, client, Vertical(hwnd));
  HWND parent = GetParent(hwnd);
  if (parent)
    look.track = reinterpret_cast<HBRUSH>(SendMessageW(
        parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  DrawScrollBar(hdc, look);
}

void NotifyParent(HWND hwnd, WORD code, int pos) {
  SendMessageW(GetParent(hwnd), Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, WORD(pos)),
               reinterpret_cast<LPARAM>(hwnd));
}

// The keys of a focused bar, as the requests a press on the matching part would send.
void KeyDown(HWND hwnd, WPARAM key) {
  bool vertical = Vertical(hwnd);
  int code = -1;
  switch (key) {
    case VK_UP: code = vertical ? SB_LINEUP : -1; break;
    case VK_DOWN: code = vertical ? SB_LINEDOWN : -1; break;
    case VK_LEFT: code = vertical ? -1 : SB_LINELEFT; break;
    case VK_RIGHT: code = vertical ? -1 : SB_LINERIGHT; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
  }
  if (code < 0) return;
  NotifyParent(hwnd, WORD(code), 0);
  NotifyParent(hwnd, SB_ENDSCROLL, 0);
}

LRESULT SetRange(HWND hwnd, WPARAM minPos, LPARAM maxPos, bool redraw) {
  int previous = ScrollStateOf(hwnd, SB_CTL).values.pos;
  SCROLLINFO info{sizeof(info), SIF_RANGE, int(minPos), int(maxPos), 0, 0, 0};
  SetScrollValues(hwnd, SB_CTL, info, redraw);
  return previous;
}

// Answers the SBM_ messages; false for the others.
bool ScrollBarMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case SBM_SETPOS: *result = SetScrollPos(hwnd, SB_CTL, int(wParam), BOOL(lParam)); return true;
    case SBM_GETPOS: *result = GetScrollPos(hwnd, SB_CTL); return true;
    case SBM_SETRANGE: *result = SetRange(hwnd, wParam, lParam, false); return true;
    case SBM_SETRANGEREDRAW: *result = SetRange(hwnd, wParam, lParam, true); return true;
    case SBM_GETRANGE:
      *result = GetScrollRange(hwnd, SB_CTL, reinterpret_cast<LPINT>(wParam),
                               reinterpret_cast<LPINT>(lParam));
      return true;
    case SBM_ENABLE_ARROWS: *result = EnableScrollArrows(hwnd, SB_CTL, UINT(wParam)); return true;
    case SBM_SETSCROLLINFO:
      *result = SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lParam), BOOL(wParam));
      return true;
    case SBM_GETSCROLLINFO:
      *result = GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lParam));
      return true;
  }
  return false;
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ScrollBarMessage(hwnd, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      if (hdc) Paint(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: Paint(hwnd, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (SizeBox(hwnd)) return 0;
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &pt);
      if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
      TrackScrollBar(hwnd, SB_CTL, pt);
      return 0;
    }
    case WM_KEYDOWN: KeyDown(hwnd, wParam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::user::controls
