// A header window's items and the steps its handlers share.
#pragma once

#include <win/commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace talix::comctl::header {

struct HeaderItem {
  std::u16string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int image = -1;
};

struct HeaderState {
  HWND hwnd = nullptr;
  std::vector<HeaderItem> items;
  HFONT font = nullptr;
  HIMAGELIST images = nullptr;
  // Mouse.
  int tracking = -1;      // the item whose divider is dragged
  int trackStart = 0;     // the item's left edge
  int trackWidth = 0;
  int pressed = -1;       // the item pressed for a click
};

HeaderState* StateOf(HWND hwnd);

// Items' rectangles, left to right (mirrored by the window's layout when right-to-left).
RECT ItemRect(const HeaderState& h, int index);
// HHT_ flags and item for a client point.
int HitTest(const HeaderState& h, POINT pt, UINT* flags);

// Sends a header notification with `item` (may be null); returns the parent's answer.
LRESULT NotifyParent(const HeaderState& h, UINT code, int index, HDITEMW* item, int button = 0);
// Changes an item's width, asking the parent first; true when changed.
bool ChangeWidth(HeaderState& h, int index, int width);

void PaintHeader(HeaderState& h, HDC hdc);
bool HeaderItemMessage(HeaderState& h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
bool HeaderMouse(HeaderState& h, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::comctl::header
