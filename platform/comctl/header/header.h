// The header control "SysHeader32": items with text, width, format, lParam and image;
// HDM_LAYOUT placing it above its parent's list with a height taken from its font
// (text height + kHeaderPadding); the mouse on its dividers and items.
//
// Dragging a divider (within kDividerGrip pixels of an item's right edge): HDN_BEGINTRACKW
// first, which the parent refuses with a non-zero answer; then HDN_TRACKW for each move
// and HDN_ENDTRACKW at the release, followed by HDN_ITEMCHANGINGW (a non-zero answer keeps
// the old width) and HDN_ITEMCHANGEDW. HDS_FULLDRAG changes the width during the drag too.
// A double click on a divider sends HDN_DIVIDERDBLCLICKW; a click released on the item it
// started on (HDS_BUTTONS) sends HDN_ITEMCLICKW. HDM_SETITEMW sends HDN_ITEMCHANGINGW and
// HDN_ITEMCHANGEDW as well. Items are drawn as raised buttons in COLOR_3DFACE with their
// text in COLOR_BTNTEXT, one line, ending in an ellipsis.
//
// Limits: no drag-and-drop reordering (HDS_DRAGDROP), filters, hot tracking or bitmaps;
// images are drawn from the image list at the text's left.
#pragma once

#include <windows.h>

namespace talix::comctl::header {

constexpr int kHeaderExtraBytes = sizeof(LONG_PTR);
constexpr int kHeaderPadding = 6;
constexpr int kDividerGrip = 4;

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::comctl::header
