// The host's way to empty the text caches (benchmarks of drawing from cold).
#include "platform/gdi/font/font_library.h"
#include "platform/gdi/font/realized_font.h"
#include "platform/gdi/text/shape_cache.h"

#include <talix/host_fonts.h>

#include <mutex>

namespace talix::host {

void DropTextCaches() {
  std::lock_guard<std::recursive_mutex> lock(gdi::FontLock());
  gdi::DropShapedText();
  gdi::DropRenderedGlyphs();
}

}  // namespace talix::host
