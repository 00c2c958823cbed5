// Where the window core calls into painting: one call each from DefWindowProcW,
// SetWindowPos and DestroyWindow.
#pragma once

#include <win/user.h>

namespace talix::user {

struct Window;

// Not a SWP_ flag of the caller: the window answered WM_NCCALCSIZE with WVR_HREDRAW or
// WVR_VREDRAW for a dimension that changed, so all of it is painted again (as the class
// styles CS_HREDRAW and CS_VREDRAW ask).
constexpr UINT kSwpRedrawWhole = 0x10000;

// DefWindowProcW's WM_PAINT, WM_ERASEBKGND, WM_NCPAINT, WM_NCACTIVATE and
// WM_STYLECHANGED.
LRESULT DefPaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// After SetWindowPos stored the new rectangle, client area, z-order and visibility:
// resizes the top-level surface, invalidates what must be painted again and tells the
// screen. `flags` are the SWP_ flags, plus kSwpRedrawWhole when the window's
// WM_NCCALCSIZE asked for it. Call without UserLock.
void OnWindowPosChanged(HWND hwnd, const RECT& oldRect, const RECT& oldClient, UINT flags);

// WM_SETREDRAW: turns the window's painting off (no invalidation, no WM_PAINT for it and
// its children) or on again, which invalidates the whole window and its children.
void SetRedraw(HWND hwnd, bool on);

// Drops a window's painting state and deletes its window region; called by
// DestroyWindow with UserLock held.
void ForgetPaintStateLocked(Window& window);

}  // namespace talix::user
