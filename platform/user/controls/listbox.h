// The "ListBox" control: one column of items with single, multiple (LBS_MULTIPLESEL) or
// extended (LBS_EXTENDEDSEL) selection, sorted insertion (LBS_SORT), strings or item data
// (LBS_HASSTRINGS), owner-drawn items of fixed or variable height, the LB_ messages, the
// LBN_ notifications (LBN_SELCHANGE, LBN_DBLCLK and LBN_SELCANCEL with LBS_NOTIFY;
// LBN_SETFOCUS and LBN_KILLFOCUS always), the mouse, the keyboard with type-ahead, the
// wheel and its own vertical scroll bar (when created with WS_VSCROLL).
//
// The owner: notifications, WM_CTLCOLORLISTBOX, WM_MEASUREITEM, WM_DRAWITEM,
// WM_COMPAREITEM, WM_DELETEITEM, WM_VKEYTOITEM and WM_CHARTOITEM go to the parent of a
// child list box and to the owner window of a popup one, so a combo box can own its
// drop-down list as a popup and hear everything the list says.
//
// Type-ahead: characters typed within kTypeAheadMs of each other form a prefix; the caret
// goes to the next item (after the caret for a new prefix, from it for a longer one)
// whose text starts with it, ignoring case, wrapping at the end.
//
// Limits: LBS_MULTICOLUMN lays the items out in one column; LBS_NODATA, LB_SETCOUNT, LB_DIR
// and LB_ADDFILE are refused (LB_ERR); horizontal extents and locales are kept, not used.
#pragma once

#include <windows.h>

namespace talix::user::controls {

constexpr DWORD kTypeAheadMs = 1000;

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::user::controls
