// What a press on a scroll bar does until the button is released.
//
// A press on an arrow or on the track sends SB_LINEUP / SB_LINEDOWN / SB_PAGEUP /
// SB_PAGEDOWN at once, again after kScrollRepeatDelay ms and then every
// kScrollRepeatInterval ms while the button stays down over the same part (platform
// timers, so the virtual clock drives them in tests). A press on the thumb drags it:
// SB_THUMBTRACK with each new position, SB_THUMBPOSITION at the release. Every release
// ends with SB_ENDSCROLL. Frame bars send WM_VSCROLL / WM_HSCROLL to their window with a
// null lParam; a "ScrollBar" control sends them to its parent with its own handle.
//
// While the button is down a hidden tracking window holds the mouse capture, so the
// window that owns the bar keeps its own mouse handling untouched; it is destroyed at the
// release or when the capture is taken away.
#pragma once

#include <windows.h>

namespace talix::user::controls {

constexpr UINT kScrollRepeatDelay = 400;
constexpr UINT kScrollRepeatInterval = 100;

// Starts tracking a press at screen point `pt` on bar `bar` of `hwnd`; false when the point
// is on no part that reacts (a disabled bar, or the track of a bar that cannot scroll).
bool TrackScrollBar(HWND hwnd, int bar, POINT pt);

}  // namespace talix::user::controls
