// The LVM_ messages about geometry, scrolling and image lists.
#include "platform/comctl/listview/listview_state.h"

#include <win/wstr.h>

#include <algorithm>

namespace talix::comctl::listview {
namespace {

LRESULT ItemRect(const ListViewState& lv, int index, RECT* r) {
  if (!r || !lv.rows.Valid(index)) return FALSE;
  int portion = r->left;
  *r = portion == LVIR_BOUNDS ? RowRect(lv, index) : SubItemRect(lv, index, 0, portion);
  return TRUE;
}

// LVM_GETSUBITEMRECT: r->top names the sub-item, r->left the portion; sub-item 0's bounds
// are the whole row.
LRESULT SubRect(const ListViewState& lv, int index, RECT* r) {
  if (!r || !lv.rows.Valid(index)) return FALSE;
  int subItem = r->top, portion = r->left;
  if (subItem == 0 && portion == LVIR_BOUNDS) return ItemRect(lv, index, r);
  for (int c = 0; c < ViewColumnCount(lv); ++c)
    if (SubItemOf(lv, c) == subItem) {
      *r = SubItemRect(lv, index, c, portion);
      return TRUE;
    }
  return FALSE;
}

LRESULT SetImageList(ListViewState& lv, WPARAM which, HIMAGELIST list) {
  if (which > LVSIL_STATE) return 0;
  HIMAGELIST old = lv.images[which];
  lv.images[which] = list;
  MeasureRows(lv);
  InvalidateAll(lv);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT StringWidth(const ListViewState& lv, LPCWSTR text) {
  if (!text) return 0;
  HDC hdc = GetDC(lv.hwnd);
  HGDIOBJ old = SelectObject(hdc, lv.font ? HGDIOBJ(lv.font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(hdc, text, int(wcslen(text)), &size);
  SelectObject(hdc, old);
  ReleaseDC(lv.hwnd, hdc);
  return size.cx;
}

void RedrawRows(const ListViewState& lv, int first, int last) {
  for (int i = std::max(first, lv.top); i <= last && i <= lv.top + RowsPerPage(lv); ++i) InvalidateRow(lv, i);
}

}  // namespace

bool ViewMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  int index = int(wParam);
  switch (msg) {
    case LVM_GETITEMRECT: *r = ItemRect(lv, index, reinterpret_cast<RECT*>(lParam)); return true;
    case LVM_GETSUBITEMRECT: *r = SubRect(lv, index, reinterpret_cast<RECT*>(lParam)); return true;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      *r = info ? HitTest(lv, *info, msg == LVM_SUBITEMHITTEST) : -1;
      return true;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(lv, index); *r = lv.rows.Valid(index); return true;
    case LVM_GETTOPINDEX: *r = lv.top; return true;
    case LVM_GETCOUNTPERPAGE: *r = RowsPerPage(lv); return true;
    case LVM_SCROLL:
      // dx in pixels; dy in pixels, turned into whole rows.
      SetScrollX(lv, lv.scrollX + int(wParam));
      SetTop(lv, lv.top + int(lParam) / std::max(1, lv.rowHeight));
      *r = TRUE;
      return true;
    case LVM_REDRAWITEMS: RedrawRows(lv, index, int(lParam)); *r = TRUE; return true;
    case LVM_UPDATE: InvalidateRow(lv, index); *r = TRUE; return true;
    case LVM_SETIMAGELIST: *r = SetImageList(lv, wParam, reinterpret_cast<HIMAGELIST>(lParam)); return true;
    case LVM_GETIMAGELIST: *r = wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(lv.images[wParam]) : 0; return true;
    case LVM_GETSTRINGWIDTHW: *r = StringWidth(lv, reinterpret_cast<LPCWSTR>(lParam)); return true;
  }
  return false;
}

}  // namespace talix::comctl::listview
