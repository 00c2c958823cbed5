// Host API: how text output is painted.
#pragma once

#include <win/types.h>

namespace talix::host {

// From now on (true) every text run is painted as its cell - the run's advance width by
// the font's ascent plus descent - filled with kTextCellColour, inside the same clip and
// at the same place as its glyphs would be. A picture then shows exactly where text lies,
// so tests can mask it, for instance to compare a picture with its mirror image although
// text reads the same way in both layouts. False (the default) paints glyphs again.
TALIX_EXPORT void SetTextRunsAsCells(bool cells);
// The colour of those cells, 0x00RRGGBB: magenta, which no skin of the toolkit uses.
constexpr unsigned kTextCellColour = 0x00FF00FF;

}  // namespace talix::host
