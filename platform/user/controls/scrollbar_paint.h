// The plain look of a scroll bar, drawn into any DC:
//   arrows   square buttons in COLOR_3DFACE with a raised edge and a triangle of
//            COLOR_BTNTEXT (COLOR_GRAYTEXT when the arrow is disabled); a pressed arrow has
//            a one-pixel COLOR_3DSHADOW frame instead and its triangle one pixel down-right;
//   track    COLOR_SCROLLBAR (or the brush given); the pressed part of it COLOR_3DDKSHADOW;
//   thumb    a COLOR_3DFACE button with a raised edge; none on a disabled bar.
// The triangle has (thickness + 1) / 4 rows, widening by two pixels a row, centred.
#pragma once

#include "platform/user/controls/scrollbar_geometry.h"

namespace talix::user::controls {

struct ScrollBarLook {
  RECT rect{};          // the bar in the DC's coordinates
  bool vertical = true;
  ScrollValues values;
  int thumbPos = 0;     // the position the thumb is drawn at (the track position while dragged)
  UINT disabledArrows = 0;
  bool enabled = true;
  ScrollPart pressed = ScrollPart::None;
  HBRUSH track = nullptr;  // null: COLOR_SCROLLBAR
};

// The layout of a bar drawn with this look.
ScrollLayout LayoutOf(const ScrollBarLook& look);
void DrawScrollBar(HDC hdc, const ScrollBarLook& look);

}  // namespace talix::user::controls
