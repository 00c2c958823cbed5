// The standard scroll bars of a window's frame (WS_VSCROLL, WS_HSCROLL): the room they take
// from the client area, hit-testing and drawing.
//
// The vertical bar sits right of the client area, or left of it under WS_EX_LEFTSCROLLBAR
// and in mirrored (WS_EX_LAYOUTRTL) windows; the horizontal bar below it. With both bars
// the corner square between them is a plain COLOR_3DFACE box. The horizontal bar of a
// mirrored window is mirrored: its first arrow is on the right.
#pragma once

#include "platform/user/controls/scrollbar_paint.h"

namespace talix::user::controls {

// Takes the bars' room off `client` (any coordinates, left-to-right physical layout).
void ReserveFrameScrollBars(DWORD style, DWORD exStyle, RECT* client);

// Where a bar is in screen coordinates, and how offsets along it run.
struct BarPlace {
  RECT screen{};
  bool vertical = true;
  bool mirrored = false;  // offsets run from the right edge
  // Offset of a screen point along the bar.
  int OffsetOf(POINT pt) const {
    if (vertical) return pt.y - screen.top;
    return mirrored ? screen.right - 1 - pt.x : pt.x - screen.left;
  }
};

// The place of a frame bar (SB_HORZ, SB_VERT) of `hwnd`, or of the control's own bar
// (SB_CTL); false when the window shows no such bar.
bool PlaceOfBar(HWND hwnd, int bar, BarPlace* place);

// HTVSCROLL, HTHSCROLL or HTNOWHERE for a screen point; `window` and `client` are the
// window's and client area's screen rectangles.
LRESULT FrameScrollBarHit(DWORD style, DWORD exStyle, const RECT& client, POINT pt);

// Draws the frame bars (`bar` SB_HORZ, SB_VERT, or SB_BOTH with the corner) into `hdc`, a
// DC of the whole window; with a null `hdc` into a window DC of its own.
void DrawFrameScrollBars(HWND hwnd, int bar, HDC hdc = nullptr);

// The look of a bar as stored, at `rect` of a DC.
ScrollBarLook LookOfBar(HWND hwnd, int bar, const RECT& rect, bool vertical);

}  // namespace talix::user::controls
