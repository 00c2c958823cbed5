// The list view control "SysListView32", in report view: rows of items (text, image,
// lParam, state, indent) with sub-items in columns under a "SysHeader32" child (none with
// LVS_NOCOLUMNHEADER), small and state image lists, single (LVS_SINGLESEL) or multiple
// selection by mouse (Ctrl toggles, Shift extends from the selection mark) and keys, the
// focused row, type-ahead, sorted insertion (LVS_SORTASCENDING / LVS_SORTDESCENDING, by
// text ignoring case) and LVM_SORTITEMS / LVM_SORTITEMSEX with the caller's comparison,
// hit-testing of rows and sub-items, its own scroll bars, and mirrored layout through the
// window's right-to-left DC and coordinates.
//
// Styles are read when used, so a style set after creation (LVS_REPORT,
// LVS_OWNERDRAWFIXED, LVS_NOCOLUMNHEADER) takes effect at the next layout or paint.
//
// Drawing: each row shown, and only those, is drawn in turn. LVS_OWNERDRAWFIXED rows go to
// the parent as WM_DRAWITEM (ODT_LISTVIEW, the whole row, itemData = lParam) after one
// WM_MEASUREITEM for the row height; otherwise NM_CUSTOMDRAW is sent with CDDS_PREPAINT,
// then per row CDDS_ITEMPREPAINT (clrText / clrTextBk / CDRF_NEWFONT / CDRF_SKIPDEFAULT
// honoured), per cell CDDS_ITEMPREPAINT | CDDS_SUBITEM when asked, the post-paint stages
// when asked. Selected rows are filled with COLOR_HIGHLIGHT while the list has the focus
// (COLOR_3DFACE without it, with LVS_SHOWSELALWAYS); LVS_EX_FULLROWSELECT fills the whole
// row, otherwise the first cell's label. LVIS_CUT draws the image blended with the
// background (ILD_BLEND50). LVS_EX_GRIDLINES draws a line in COLOR_3DFACE along the last
// pixel row of each row and the last pixel column of each column.
//
// Notifications (WM_NOTIFY to the parent): LVN_INSERTITEM, LVN_DELETEITEM,
// LVN_DELETEALLITEMS (a non-zero answer suppresses the LVN_DELETEITEM for each row),
// LVN_ITEMCHANGING (a non-zero answer refuses the change; sent, like LVN_ITEMCHANGED, for
// changes of state only, not of text, image or lParam), LVN_ITEMCHANGED, LVN_KEYDOWN,
// LVN_ITEMACTIVATE (double click, Enter), LVN_COLUMNCLICK (unless LVS_NOSORTHEADER),
// NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_RETURN, NM_SETFOCUS, NM_KILLFOCUS, NM_CUSTOMDRAW.
// The header's notifications reach the parent as they do on Windows, from the header
// itself, so a parent may refuse HDN_BEGINTRACKW.
//
// Rows are held in blocks (row_store.h): inserting, deleting and sorted insertion are not
// quadratic in the number of rows, and painting a page costs the rows shown.
//
// A double click on a header divider sizes the column to its cells (LVSCW_AUTOSIZE) unless
// the parent answers HDN_DIVIDERDBLCLICKW with a non-zero value.
//
// Limits: LVS_ICON, LVS_SMALLICON and LVS_LIST are drawn plainly, as one column of rows
// (small image and label) as wide as the client area, without a header; no label editing,
// label tips, check boxes, groups, tiles, working areas, drag images, hot
// tracking, tooltips, LVS_OWNERDATA, text or image callbacks (LPSTR_TEXTCALLBACKW is
// stored as an empty text), or column reordering.
#pragma once

#include <windows.h>

namespace talix::comctl::listview {

constexpr int kListViewExtraBytes = sizeof(LONG_PTR);
constexpr DWORD kTypeAheadMs = 1000;
constexpr int kCellPadding = 6;  // left and right of each cell's text

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::comctl::listview
