// The caret's side of painting: BeginPaint hides the caret of the window it paints and
// EndPaint shows it again, so the caret's inverted pixels never mix with new painting.
#pragma once

#include "platform/gdi/dc/region32.h"

#include <win/types.h>

namespace talix::user {

// Takes the caret of `hwnd` off the screen before it paints. `update` is the area about to
// be painted, in client coordinates: a caret inside it is simply forgotten, as the
// painting covers it; any other is inverted back.
void HideCaretForPaint(HWND hwnd, const gdi::Region32& update);
// Puts the caret back after painting when it is meant to be shown.
void ShowCaretAfterPaint(HWND hwnd);

}  // namespace talix::user
