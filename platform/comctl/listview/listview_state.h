// A list view window's state (listview.h) and the steps its handlers share.
#pragma once

#include "platform/comctl/listview/listview.h"
#include "platform/comctl/listview/row_store.h"

#include <win/commctrl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace talix::comctl::listview {

struct Column {
  std::u16string text;
  int fmt = LVCFMT_LEFT;
  int width = 0;
  int subItem = 0;
  int image = -1;
};

struct ListViewState {
  HWND hwnd = nullptr;
  HWND header = nullptr;
  RowStore rows;
  std::vector<Column> columns;  // in header order
  HIMAGELIST images[3] = {};     // LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE
  DWORD exStyle = 0;             // LVS_EX_*
  HFONT font = nullptr;
  COLORREF bkColor = 0, textColor = 0, textBkColor = CLR_NONE;
  int rowHeight = 16;
  int headerHeight = 0;
  int top = 0;                   // first row shown
  int scrollX = 0;               // pixels scrolled to the right
  int focused = -1;              // the caret row (LVIS_FOCUSED)
  int mark = -1;                 // anchor of shift-extended selections
  int selectedCount = 0;
  bool redraw = true;            // WM_SETREDRAW
  bool hasFocus = false;
  int wheelRest = 0;
  bool pressed = false;          // a left press began on the list: NM_CLICK at release
  bool rightPressed = false;
  LVHITTESTINFO pressHit{};
  bool inLayout = false;
  std::u16string typed;          // type-ahead prefix
  DWORD lastTyped = 0;
};

ListViewState* StateOf(HWND hwnd);
LONG Style(const ListViewState& lv);
bool OwnerDrawn(const ListViewState& lv);

// Notifications to the parent (listview_notify.cpp).
LRESULT Notify(const ListViewState& lv, UINT code, NMHDR* hdr);
LRESULT NotifyItem(const ListViewState& lv, UINT code, int item, int subItem = 0, UINT newState = 0,
                   UINT oldState = 0, UINT changed = 0, LPARAM lParam = 0, POINT pt = {});

// States (listview_items.cpp): sets `mask` bits of row `index` (-1: every row) to `state`
// with LVN_ITEMCHANGING / LVN_ITEMCHANGED; false when refused or invalid.
bool SetState(ListViewState& lv, int index, UINT state, UINT mask);
void ClearSelection(ListViewState& lv, int except);
int NextItem(const ListViewState& lv, int start, UINT flags);  // LVM_GETNEXTITEM
int FindItem(const ListViewState& lv, int start, const LVFINDINFOW& find);
// Reorders the rows by `compare` on their lParam (on their indices when `byIndex`).
void SortRows(ListViewState& lv, PFNLVCOMPARE compare, LPARAM sortParam, bool byIndex);
bool ItemMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Columns (listview_columns.cpp).
int TotalWidth(const ListViewState& lv);
int ColumnLeft(const ListViewState& lv, int column);
bool ColumnMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
void SyncHeaderColumns(ListViewState& lv);

// Geometry and scrolling (listview_view.cpp), client coordinates.
bool ReportView(const ListViewState& lv);
int ViewColumnCount(const ListViewState& lv);  // the columns shown (1 outside report view)
int SubItemOf(const ListViewState& lv, int column);
int ViewWidth(const ListViewState& lv);
RECT CellRect(const ListViewState& lv, int index, int column);
void Layout(ListViewState& lv);
int RowsPerPage(const ListViewState& lv);
RECT RowRect(const ListViewState& lv, int index);
RECT SubItemRect(const ListViewState& lv, int index, int column, int portion);
int HitTest(const ListViewState& lv, LVHITTESTINFO& info, bool subItems);
void SetTop(ListViewState& lv, int top);
void SetScrollX(ListViewState& lv, int x);
void EnsureVisible(ListViewState& lv, int index);
void UpdateScrollBars(ListViewState& lv);
void InvalidateRow(const ListViewState& lv, int index);
void InvalidateAll(const ListViewState& lv);
void OnScroll(ListViewState& lv, int bar, WORD code);
void OnWheel(ListViewState& lv, int delta);
void MeasureRows(ListViewState& lv);
bool ViewMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Painting (listview_paint.cpp): the rows that meet `dirty`, nothing else.
void PaintList(ListViewState& lv, HDC hdc, const RECT& dirty);

// Input (listview_input.cpp).
bool InputMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace talix::comctl::listview
