// The values and state of every scroll bar: the two frame bars of a window (SB_HORZ,
// SB_VERT) and the "ScrollBar" control's own (SB_CTL), kept per window and forgotten when
// the window goes.
//
// Changing a frame bar's range shows the bar (adds WS_HSCROLL / WS_VSCROLL) when it can
// scroll and hides it when it cannot, unless SIF_DISABLENOSCROLL asks to keep it shown,
// disabled. Redrawing a frame bar draws it at once into the window DC; a control is
// invalidated.
#pragma once

#include "platform/user/controls/scrollbar_geometry.h"

namespace talix::user::controls {

struct ScrollBarState {
  ScrollValues values;
  int trackPos = 0;
  bool tracking = false;
  UINT disabledArrows = 0;  // ESB_DISABLE_* (ESB_DISABLE_BOTH also for SIF_DISABLENOSCROLL)
  ScrollPart pressed = ScrollPart::None;  // the part held down, drawn pressed
};

// A copy of the bar's state (all zero for a bar never set).
ScrollBarState ScrollStateOf(HWND hwnd, int bar);
// Sets what a press shows: the part held down, and while the thumb is dragged its
// track position; the bar is redrawn.
void SetScrollPress(HWND hwnd, int bar, ScrollPart pressed, bool tracking, int trackPos);

// The core of SetScrollInfo: returns the new position.
int SetScrollValues(HWND hwnd, int bar, const SCROLLINFO& info, bool redraw);
BOOL EnableScrollArrows(HWND hwnd, int bar, UINT arrows);

// Redraws one bar as it is now.
void RedrawScrollBar(HWND hwnd, int bar);

}  // namespace talix::user::controls
