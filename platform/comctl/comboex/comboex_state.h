// A ComboBoxEx32 window's state (comboex.h).
#pragma once

#include <windows.h>
#include <win/commctrl.h>

#include <vector>

namespace talix::comctl::comboex {

struct ExItem {
  int image = -1;
  int selectedImage = -1;
  int overlay = -1;
  int indent = 0;
  LPARAM value = 0;
};

struct ComboExData {
  HWND hwnd = nullptr;
  HWND combo = nullptr;
  HIMAGELIST images = nullptr;  // the caller's
  HFONT font = nullptr;
  DWORD exStyle = 0;
  std::vector<ExItem> items;
};

// Drawing (comboex_draw.cpp).
UINT RowHeight(const ComboExData& ex);
void DrawItem(const ComboExData& ex, const DRAWITEMSTRUCT& item);

}  // namespace talix::comctl::comboex
