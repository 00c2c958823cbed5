// Registers the window class a test uses for its host windows: the given procedure and
// background, nothing else. Header only.
#pragma once

#include <windows.h>

namespace talix::testing {

inline ATOM RegisterHostClass(const WCHAR* name, WNDPROC proc, int stockBrush = BLACK_BRUSH) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(stockBrush));
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

}  // namespace talix::testing
