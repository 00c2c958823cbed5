// The "ScrollBar" control: a bar filling its client area (SBS_VERT or horizontal), with
// the SBM_ messages, the scroll functions' SB_CTL bar, the mouse (scrollbar_track.h) and
// the keyboard (arrows, Page Up/Down, Home, End send the matching SB_ codes). Its colour
// comes from the parent's WM_CTLCOLORSCROLLBAR.
//
// Limits: SBS_SIZEBOX / SBS_SIZEGRIP draw a plain COLOR_3DFACE box and do not size.
#pragma once

#include <windows.h>

namespace talix::user::controls {

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::user::controls
