// The "SysHeader32" window procedure: the state's lifetime, fonts and painting.
#include "platform/comctl/header/header.h"

#include "platform/comctl/header/header_state.h"

namespace talix::comctl::header {

HeaderState* StateOf(HWND hwnd) { return reinterpret_cast<HeaderState*>(GetWindowLongPtrW(hwnd, 0)); }

namespace {

void Paint(HeaderState& h) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h.hwnd, &ps);
  if (hdc) PaintHeader(h, hdc);
  EndPaint(h.hwnd, &ps);
}

bool WindowMessage(HeaderState& h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_PAINT: Paint(h); return true;
    case WM_PRINTCLIENT: PaintHeader(h, reinterpret_cast<HDC>(wParam)); return true;
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_SETFONT:
      h.font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(h.hwnd, nullptr, TRUE);
      return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(h.font); return true;
  }
  return false;
}

}  // namespace

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* h = new HeaderState;
    h->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(h));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  HeaderState* h = StateOf(hwnd);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, 0, 0);
    delete h;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (!h) return DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (HeaderItemMessage(*h, msg, wParam, lParam, &result) || HeaderMouse(*h, msg, wParam, lParam) ||
      WindowMessage(*h, msg, wParam, lParam, &result))
    return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::comctl::header
