// One WM_PAINT of a skinned control: the back buffer over the client area, or the
// placeholder while the skin is not valid. For the controls whose paint handler does
// more than CQuorWindowImpl's (a graphical state chosen first, say).
#pragma once

#include <windows.h>

template <class SkinnedWindow>
void PaintBackBufferOrPlaceHolder(SkinnedWindow& window, HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  PAINTSTRUCT ps{};
  if (BeginPaint(hwnd, &ps)) {
    if (window.SkinIsValid())
      window.DrawBackBuffer(ps.hdc, client, ps.rcPaint);
    else
      window.DrawPlaceHolder(ps.hdc);
  }
  EndPaint(hwnd, &ps);
}
