// Host API: the stock fonts' LOGFONTWs, so tests and the demo can fix them, and the text
// caches, so benchmarks can measure drawing from cold.
#pragma once

#include <win/text.h>

namespace talix::host {

// From now on the stock font `index` (SYSTEM_FONT, DEFAULT_GUI_FONT, ...) is described
// and drawn by `logfont`. False for an index that is not a stock font.
TALIX_EXPORT bool SetStockFont(int index, const LOGFONTW& logfont);
// Back to the defaults (SYSTEM_FONT's cell follows the screen parameters' system font).
TALIX_EXPORT void ResetStockFonts();

// Forgets the shaped strings and rendered glyphs kept for drawing and measuring text, so the
// next call shapes and renders afresh. Fonts stay realised (faces open and sized).
TALIX_EXPORT void DropTextCaches();

}  // namespace talix::host
