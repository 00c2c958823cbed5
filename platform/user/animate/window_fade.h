// The opacity AnimateWindow's AW_BLEND gives a window while it fades, applied by the
// screen composer on top of any layered-window alpha. Windows not fading have none (255).
#pragma once

#include <win/types.h>

namespace talix::user {

// Both require UserLock. Setting 255 forgets the window.
BYTE FadeAlphaLocked(HWND hwnd);
void SetFadeAlphaLocked(HWND hwnd, BYTE alpha);

}  // namespace talix::user
