// The list view's columns, mirrored into the header's items, and their widths.
#include "platform/comctl/listview/listview_state.h"

#include <algorithm>
#include <cstring>

namespace talix::comctl::listview {
namespace {

bool Valid(const ListViewState& lv, int column) { return column >= 0 && column < int(lv.columns.size()); }

HDITEMW HeaderItemOf(const Column& c) {
  HDITEMW item{};
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
  item.cxy = c.width;
  item.pszText = const_cast<LPWSTR>(c.text.c_str());
  item.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  if ((c.fmt & LVCFMT_IMAGE) && c.image >= 0) {
    item.mask |= HDI_IMAGE;
    item.fmt |= HDF_IMAGE;
    item.iImage = c.image;
  }
  return item;
}

void Apply(Column& c, const LVCOLUMNW& in) {
  if (in.mask & LVCF_FMT) c.fmt = in.fmt;
  if (in.mask & LVCF_WIDTH) c.width = std::max(0, in.cx);
  if ((in.mask & LVCF_TEXT) && in.pszText) c.text = in.pszText;
  if (in.mask & LVCF_SUBITEM) c.subItem = in.iSubItem;
  if (in.mask & LVCF_IMAGE) c.image = in.iImage;
}

LRESULT Insert(ListViewState& lv, int index, const LVCOLUMNW* in) {
  if (!in || index < 0) return -1;
  index = std::min(index, int(lv.columns.size()));
  Column c;
  c.subItem = index;
  Apply(c, *in);
  lv.columns.insert(lv.columns.begin() + index, c);
  if (lv.header) {
    HDITEMW item = HeaderItemOf(c);
    SendMessageW(lv.header, HDM_INSERTITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  }
  UpdateScrollBars(lv);
  InvalidateAll(lv);
  return index;
}

LRESULT Get(const ListViewState& lv, int index, LVCOLUMNW* out) {
  if (!out || !Valid(lv, index)) return FALSE;
  const Column& c = lv.columns[size_t(index)];
  if (out->mask & LVCF_FMT) out->fmt = c.fmt;
  if (out->mask & LVCF_WIDTH) out->cx = c.width;
  if (out->mask & LVCF_SUBITEM) out->iSubItem = c.subItem;
  if (out->mask & LVCF_IMAGE) out->iImage = c.image;
  if (out->mask & LVCF_ORDER) out->iOrder = index;
  if ((out->mask & LVCF_TEXT) && out->pszText && out->cchTextMax > 0) {
    size_t n = std::min(c.text.size(), size_t(out->cchTextMax - 1));
    std::memcpy(out->pszText, c.text.data(), n * sizeof(WCHAR));
    out->pszText[n] = 0;
  }
  return TRUE;
}

LRESULT Set(ListViewState& lv, int index, const LVCOLUMNW* in) {
  if (!in || !Valid(lv, index)) return FALSE;
  Apply(lv.columns[size_t(index)], *in);
  if (lv.header) {
    HDITEMW item = HeaderItemOf(lv.columns[size_t(index)]);
    SendMessageW(lv.header, HDM_SETITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  }
  UpdateScrollBars(lv);
  InvalidateAll(lv);
  return TRUE;
}

LRESULT Delete(ListViewState& lv, int index) {
  if (!Valid(lv, index)) return FALSE;
  lv.columns.erase(lv.columns.begin() + index);
  if (lv.header) SendMessageW(lv.header, HDM_DELETEITEM, WPARAM(index), 0);
  UpdateScrollBars(lv);
  InvalidateAll(lv);
  return TRUE;
}

int TextWidth(HDC hdc, const std::u16string& text) {
  SIZE size{};
  GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &size);
  return size.cx;
}

// The width that shows every cell of the column (and its title when `title`).
int ContentWidth(const ListViewState& lv, int index, bool title) {
  const Column& c = lv.columns[size_t(index)];
  HDC hdc = GetDC(lv.hwnd);
  HGDIOBJ old = SelectObject(hdc, lv.font ? HGDIOBJ(lv.font) : GetStockObject(DEFAULT_GUI_FONT));
  int widest = title ? TextWidth(hdc, c.text) : 0;
  lv.rows.ForEach(0, [&](int, Row& row) {
    widest = std::max(widest, TextWidth(hdc, row.Text(c.subItem)));
    return true;
  });
  SelectObject(hdc, old);
  ReleaseDC(lv.hwnd, hdc);
  RECT icon = lv.rows.Count() ? SubItemRect(lv, 0, index, LVIR_ICON) : RECT{};
  return widest + 2 * kCellPadding + (icon.right - icon.left) + (icon.right > icon.left ? kCellPadding : 0);
}

LRESULT SetWidth(ListViewState& lv, int index, int width) {
  if (!Valid(lv, index)) return FALSE;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    bool title = width == LVSCW_AUTOSIZE_USEHEADER;
    width = ContentWidth(lv, index, title);
    if (title && index == int(lv.columns.size()) - 1) {
      // The last column fills the rest of the client area.
      RECT client;
      GetClientRect(lv.hwnd, &client);
      width = std::max(width, int(client.right) - ColumnLeft(lv, index));
    }
  }
  LVCOLUMNW c{};
  c.mask = LVCF_WIDTH;
  c.cx = std::max(0, width);
  return Set(lv, index, &c);
}

}  // namespace

int TotalWidth(const ListViewState& lv) { return ColumnLeft(lv, int(lv.columns.size())); }

int ColumnLeft(const ListViewState& lv, int column) {
  int x = 0;
  for (int i = 0; i < column && i < int(lv.columns.size()); ++i) x += lv.columns[size_t(i)].width;
  return x;
}

void SyncHeaderColumns(ListViewState& lv) {
  if (!lv.header) return;
  while (SendMessageW(lv.header, HDM_GETITEMCOUNT, 0, 0) > 0) SendMessageW(lv.header, HDM_DELETEITEM, 0, 0);
  for (size_t i = 0; i < lv.columns.size(); ++i) {
    HDITEMW item = HeaderItemOf(lv.columns[i]);
    SendMessageW(lv.header, HDM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
  }
}

bool ColumnMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  int index = int(wParam);
  switch (msg) {
    case LVM_INSERTCOLUMNW: *r = Insert(lv, index, reinterpret_cast<const LVCOLUMNW*>(lParam)); return true;
    case LVM_GETCOLUMNW: *r = Get(lv, index, reinterpret_cast<LVCOLUMNW*>(lParam)); return true;
    case LVM_SETCOLUMNW: *r = Set(lv, index, reinterpret_cast<const LVCOLUMNW*>(lParam)); return true;
    case LVM_DELETECOLUMN: *r = Delete(lv, index); return true;
    case LVM_GETCOLUMNWIDTH: *r = Valid(lv, index) ? lv.columns[size_t(index)].width : 0; return true;
    case LVM_SETCOLUMNWIDTH: *r = SetWidth(lv, index, int(short(LOWORD(lParam)))); return true;
  }
  return false;
}

}  // namespace talix::comctl::listview
