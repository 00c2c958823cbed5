// The list view's items: the LVM_ messages that insert, delete, read and change rows.
#include "platform/comctl/listview/listview_state.h"

#include <win/wstr.h>

#include <algorithm>
#include <cstring>

namespace talix::comctl::listview {
namespace {

std::u16string TextOf(LPCWSTR text) {
  if (!text || text == LPSTR_TEXTCALLBACKW) return {};
  return text;
}

LRESULT CopyText(const std::u16string& text, LVITEMW& out) {
  if (!out.pszText || out.cchTextMax <= 0) return 0;
  size_t n = std::min(text.size(), size_t(out.cchTextMax - 1));
  std::memcpy(out.pszText, text.data(), n * sizeof(WCHAR));
  out.pszText[n] = 0;
  return LRESULT(n);
}

// Rows from `index` down move: repaint them when they show.
void RowsMoved(ListViewState& lv, int index) {
  UpdateScrollBars(lv);
  if (!lv.redraw || index > lv.top + RowsPerPage(lv)) return;
  RECT client;
  GetClientRect(lv.hwnd, &client);
  RECT r = RowRect(lv, std::max(index, lv.top));
  r.left = client.left;
  r.right = client.right;
  r.bottom = client.bottom;
  InvalidateRect(lv.hwnd, &r, TRUE);
}

int SortOrder(const ListViewState& lv) {
  LONG style = Style(lv);
  return (style & LVS_SORTASCENDING) ? 1 : (style & LVS_SORTDESCENDING) ? -1 : 0;
}

LRESULT Insert(ListViewState& lv, const LVITEMW* in) {
  if (!in || in->iSubItem != 0) return -1;
  auto row = std::make_unique<Row>();
  if (in->mask & LVIF_TEXT) row->text = TextOf(in->pszText);
  if (in->mask & LVIF_IMAGE) row->image = in->iImage;
  if (in->mask & LVIF_PARAM) row->lParam = in->lParam;
  if (in->mask & LVIF_INDENT) row->indent = std::max(0, in->iIndent);
  UINT state = (in->mask & LVIF_STATE) ? in->state & in->stateMask : 0;
  row->state = state & ~(LVIS_SELECTED | LVIS_FOCUSED);  // set below, with notifications
  LPARAM lParam = row->lParam;
  int order = SortOrder(lv);
  int index = order == 0 ? lv.rows.Insert(in->iItem, std::move(row))
                         : lv.rows.InsertSorted(std::move(row), [order](const Row& a, const Row& b) {
                             return order * _wcsicmp(a.text.c_str(), b.text.c_str()) < 0;
                           });
  if (lv.focused >= index) ++lv.focused;
  if (lv.mark >= index) ++lv.mark;
  NotifyItem(lv, LVN_INSERTITEM, index, 0, 0, 0, 0, lParam);
  if (state & (LVIS_SELECTED | LVIS_FOCUSED)) SetState(lv, index, state, LVIS_SELECTED | LVIS_FOCUSED);
  RowsMoved(lv, index);
  return index;
}

void Forget(ListViewState& lv, int index, const Row& row) {
  if (row.state & LVIS_SELECTED) --lv.selectedCount;
  if (lv.focused == index) lv.focused = -1;
  else if (lv.focused > index) --lv.focused;
  if (lv.mark == index) lv.mark = -1;
  else if (lv.mark > index) --lv.mark;
}

LRESULT Delete(ListViewState& lv, int index) {
  if (!lv.rows.Valid(index)) return FALSE;
  NotifyItem(lv, LVN_DELETEITEM, index, 0, 0, 0, 0, lv.rows.At(index).lParam);
  if (!lv.rows.Valid(index)) return FALSE;  // the parent deleted it meanwhile
  std::unique_ptr<Row> row = lv.rows.Erase(index);
  Forget(lv, index, *row);
  lv.top = std::min(lv.top, std::max(0, lv.rows.Count() - RowsPerPage(lv)));
  RowsMoved(lv, index);
  return TRUE;
}

LRESULT DeleteAll(ListViewState& lv) {
  if (lv.rows.Count() == 0) return TRUE;
  bool each = NotifyItem(lv, LVN_DELETEALLITEMS, -1) == 0;
  // Rows go from the end, so every LVN_DELETEITEM names a row that is still there.
  for (int i = lv.rows.Count() - 1; each && i >= 0; --i)
    NotifyItem(lv, LVN_DELETEITEM, i, 0, 0, 0, 0, lv.rows.At(i).lParam);
  lv.rows.Clear();
  lv.selectedCount = 0;
  lv.focused = lv.mark = -1;
  lv.top = 0;
  UpdateScrollBars(lv);
  InvalidateAll(lv);
  return TRUE;
}

LRESULT GetItem(const ListViewState& lv, LVITEMW* out) {
  if (!out || !lv.rows.Valid(out->iItem) || out->iSubItem < 0) return FALSE;
  const Row& row = lv.rows.At(out->iItem);
  if (out->mask & LVIF_TEXT) CopyText(row.Text(out->iSubItem), *out);
  if (out->mask & LVIF_IMAGE) out->iImage = row.Image(out->iSubItem);
  if (out->mask & LVIF_PARAM) out->lParam = row.lParam;
  if (out->mask & LVIF_STATE) out->state = row.state & out->stateMask;
  if (out->mask & LVIF_INDENT) out->iIndent = row.indent;
  return TRUE;
}

LRESULT SetItem(ListViewState& lv, const LVITEMW* in) {
  if (!in || !lv.rows.Valid(in->iItem) || in->iSubItem < 0) return FALSE;
  Row& row = lv.rows.At(in->iItem);
  if (in->iSubItem > 0) {
    if (in->mask & LVIF_TEXT) row.Sub(in->iSubItem).text = TextOf(in->pszText);
    if (in->mask & LVIF_IMAGE) row.Sub(in->iSubItem).image = in->iImage;
  } else {
    if (in->mask & LVIF_TEXT) row.text = TextOf(in->pszText);
    if (in->mask & LVIF_IMAGE) row.image = in->iImage;
    if (in->mask & LVIF_PARAM) row.lParam = in->lParam;
    if (in->mask & LVIF_INDENT) row.indent = std::max(0, in->iIndent);
  }
  InvalidateRow(lv, in->iItem);
  if ((in->mask & LVIF_STATE) && in->iSubItem == 0) return SetState(lv, in->iItem, in->state, in->stateMask);
  return TRUE;
}

LRESULT GetText(const ListViewState& lv, int index, LVITEMW* out) {
  if (!out || !lv.rows.Valid(index)) return 0;
  return CopyText(lv.rows.At(index).Text(out->iSubItem), *out);
}

LRESULT SetText(ListViewState& lv, int index, const LVITEMW* in) {
  if (!in || !lv.rows.Valid(index) || in->iSubItem < 0) return FALSE;
  LVITEMW item = *in;
  item.mask = LVIF_TEXT;
  item.iItem = index;
  return SetItem(lv, &item);
}

LRESULT ItemState(const ListViewState& lv, int index, UINT mask) {
  return lv.rows.Valid(index) ? LRESULT(lv.rows.At(index).state & mask) : 0;
}

}  // namespace

bool ItemMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  int index = int(wParam);
  auto* item = reinterpret_cast<LVITEMW*>(lParam);
  switch (msg) {
    case LVM_GETITEMCOUNT: *r = lv.rows.Count(); return true;
    case LVM_INSERTITEMW: *r = Insert(lv, item); return true;
    case LVM_DELETEITEM: *r = Delete(lv, index); return true;
    case LVM_DELETEALLITEMS: *r = DeleteAll(lv); return true;
    case LVM_GETITEMW: *r = GetItem(lv, item); return true;
    case LVM_SETITEMW: *r = SetItem(lv, item); return true;
    case LVM_GETITEMTEXTW: *r = GetText(lv, index, item); return true;
    case LVM_SETITEMTEXTW: *r = SetText(lv, index, item); return true;
    case LVM_GETITEMSTATE: *r = ItemState(lv, index, UINT(lParam)); return true;
    case LVM_SETITEMSTATE: *r = item && SetState(lv, index, item->state, item->stateMask); return true;
    case LVM_GETSELECTEDCOUNT: *r = lv.selectedCount; return true;
    case LVM_GETNEXTITEM: *r = NextItem(lv, index, UINT(LOWORD(lParam))); return true;
    case LVM_GETSELECTIONMARK: *r = lv.mark; return true;
    case LVM_SETSELECTIONMARK: *r = lv.mark; lv.mark = lv.rows.Valid(int(lParam)) ? int(lParam) : -1; return true;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      SortRows(lv, reinterpret_cast<PFNLVCOMPARE>(lParam), LPARAM(wParam), msg == LVM_SORTITEMSEX);
      *r = lParam != 0;
      return true;
    case LVM_FINDITEMW: {
      auto* find = reinterpret_cast<const LVFINDINFOW*>(lParam);
      *r = find ? FindItem(lv, index, *find) : -1;
      return true;
    }
  }
  return false;
}

}  // namespace talix::comctl::listview
