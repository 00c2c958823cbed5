// The bold font of the menu bar's labels and popup items, and the colour conversions its
// skins share.
#pragma once

#include <windows.h>

namespace talix::chrome {

// The standard face (KvnLoadFont), bold, `height` pixels high, or 2 more when the
// language module names a language other than Japanese or Chinese. The caller deletes it.
HFONT CreateMenuBarFont(LONG height);

// The GDI colour with the red, green and blue of a GDI+ 0xAARRGGBB colour.
constexpr COLORREF ArgbToColorRef(DWORD argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace talix::chrome
