// Where the list view's header, rows and cells are, hit-testing them, and scrolling.
//
// Rows are rowHeight high below the header, from row `top`; cells follow the columns'
// widths from x = -scrollX. A cell holds, left to right: the indent (column 0), the state
// image (column 0), the small image (column 0 whenever there is a small image list, the
// other columns with LVS_EX_SUBITEMIMAGES when the sub-item has an image), then its label.
// Views other than report show one column as wide as the client area, without a header.
#include "platform/comctl/listview/listview_state.h"

#include "platform/user/controls/control_draw.h"

#include <algorithm>

namespace talix::comctl::listview {
namespace {

constexpr int kIconGap = 2;

RECT Client(const ListViewState& lv) {
  RECT client;
  GetClientRect(lv.hwnd, &client);
  return client;
}

SIZE IconSize(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (list) ImageList_GetIconSize(list, &cx, &cy);
  return SIZE{cx, cy};
}

int StateImage(const Row& row) { return int((row.state & LVIS_STATEIMAGEMASK) >> 12) - 1; }

// The icon part of a cell; empty (at the label's start) without one.
RECT IconRect(const ListViewState& lv, const Row& row, int column, RECT cell) {
  int x = cell.left + kIconGap;
  HIMAGELIST small = lv.images[LVSIL_SMALL];
  SIZE size = IconSize(small);
  bool shown = false;
  if (SubItemOf(lv, column) == 0) {
    x += row.indent * size.cx;
    if (lv.images[LVSIL_STATE] && StateImage(row) >= 0) x += IconSize(lv.images[LVSIL_STATE]).cx;
    shown = small != nullptr;
  } else {
    shown = small && (lv.exStyle & LVS_EX_SUBITEMIMAGES) && row.Image(SubItemOf(lv, column)) >= 0;
  }
  int top = (cell.top + cell.bottom - size.cy) / 2;
  return shown ? RECT{x, top, x + size.cx, top + size.cy} : RECT{x, cell.top, x, cell.top};
}

}  // namespace

bool ReportView(const ListViewState& lv) { return (Style(lv) & LVS_TYPEMASK) == LVS_REPORT; }
int ViewColumnCount(const ListViewState& lv) { return ReportView(lv) ? int(lv.columns.size()) : 1; }
int SubItemOf(const ListViewState& lv, int column) {
  return ReportView(lv) && column < int(lv.columns.size()) ? lv.columns[size_t(column)].subItem : 0;
}

int ViewWidth(const ListViewState& lv) { return ReportView(lv) ? TotalWidth(lv) : int(Client(lv).right); }

void Layout(ListViewState& lv) {
  if (lv.inLayout) return;
  lv.inLayout = true;
  RECT client = Client(lv);
  lv.headerHeight = 0;
  if (lv.header) {
    bool shown = ReportView(lv) && !(Style(lv) & LVS_NOCOLUMNHEADER);
    RECT area{-lv.scrollX, 0, client.right, client.bottom};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    SendMessageW(lv.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    if (shown) lv.headerHeight = pos.cy;
    SetWindowPos(lv.header, nullptr, pos.x, pos.y, pos.cx, pos.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  UpdateScrollBars(lv);
  lv.inLayout = false;
}

void MeasureRows(ListViewState& lv) {
  int text = user::controls::FontHeightOf(lv.hwnd, lv.font);
  int height = std::max(text + 4, int(IconSize(lv.images[LVSIL_SMALL]).cy) + 2);
  if (OwnerDrawn(lv)) {
    MEASUREITEMSTRUCT m{ODT_LISTVIEW, UINT(GetWindowLongPtrW(lv.hwnd, GWLP_ID)), 0, 0, UINT(height), 0};
    SendMessageW(GetParent(lv.hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    if (m.itemHeight > 0) height = int(m.itemHeight);
  }
  if (height != lv.rowHeight) {
    lv.rowHeight = height;
    UpdateScrollBars(lv);
    InvalidateAll(lv);
  }
}

int RowsPerPage(const ListViewState& lv) {
  return std::max(0, int(Client(lv).bottom) - lv.headerHeight) / std::max(1, lv.rowHeight);
}

RECT RowRect(const ListViewState& lv, int index) {
  int y = lv.headerHeight + (index - lv.top) * lv.rowHeight;
  return RECT{-lv.scrollX, y, ViewWidth(lv) - lv.scrollX, y + lv.rowHeight};
}

RECT CellRect(const ListViewState& lv, int index, int column) {
  RECT r = RowRect(lv, index);
  if (!ReportView(lv)) return r;
  r.left = ColumnLeft(lv, column) - lv.scrollX;
  r.right = r.left + (column < int(lv.columns.size()) ? lv.columns[size_t(column)].width : 0);
  return r;
}

RECT SubItemRect(const ListViewState& lv, int index, int column, int portion) {
  RECT cell = CellRect(lv, index, column);
  if (!lv.rows.Valid(index)) return cell;
  RECT icon = IconRect(lv, lv.rows.At(index), column, cell);
  RECT label{icon.right > icon.left ? icon.right + kIconGap : icon.left, cell.top, cell.right, cell.bottom};
  label.left = std::min(label.left, cell.right);
  switch (portion) {
    case LVIR_ICON: return icon.right > icon.left ? icon : RECT{icon.left, cell.top, icon.left, cell.bottom};
    case LVIR_LABEL: return label;
    case LVIR_SELECTBOUNDS:
      if (lv.exStyle & LVS_EX_FULLROWSELECT) return RowRect(lv, index);
      return RECT{icon.left, cell.top, cell.right, cell.bottom};
  }
  return cell;
}

int HitTest(const ListViewState& lv, LVHITTESTINFO& info, bool subItems) {
  RECT client = Client(lv);
  POINT pt = info.pt;
  info.flags = 0;
  info.iItem = info.iSubItem = -1;
  if (pt.y < 0) info.flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (pt.x < 0) info.flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) info.flags |= LVHT_TORIGHT;
  if (info.flags) return -1;
  info.flags = LVHT_NOWHERE;
  if (pt.y < lv.headerHeight) return -1;
  int index = lv.top + (pt.y - lv.headerHeight) / std::max(1, lv.rowHeight);
  int column = -1;
  for (int c = 0; c < ViewColumnCount(lv) && column < 0; ++c) {
    RECT cell = CellRect(lv, index, c);
    if (pt.x >= cell.left && pt.x < cell.right) column = c;
  }
  if (!lv.rows.Valid(index) || column < 0) return -1;
  // Outside column 0 a plain hit-test finds the row only when whole rows are selected.
  if (!subItems && column > 0 && !(lv.exStyle & LVS_EX_FULLROWSELECT)) return -1;
  RECT icon = SubItemRect(lv, index, column, LVIR_ICON);
  bool onIcon = pt.x >= icon.left && pt.x < icon.right && icon.right > icon.left;
  RECT cell = CellRect(lv, index, column);
  bool onState = column == 0 && !onIcon && lv.images[LVSIL_STATE] && pt.x < icon.left && pt.x >= cell.left + kIconGap;
  info.flags = onIcon ? LVHT_ONITEMICON : onState ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
  info.iItem = index;
  info.iSubItem = SubItemOf(lv, column);
  return index;
}

void UpdateScrollBars(ListViewState& lv) {
  if (!lv.redraw || (Style(lv) & LVS_NOSCROLL)) return;
  RECT client = Client(lv);
  SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, lv.rows.Count() - 1),
               UINT(std::max(1, RowsPerPage(lv))), lv.top, 0};
  // The bars are drawn with the next paint, not at once: filling a list row by row would
  // otherwise draw them for every row.
  SetScrollInfo(lv.hwnd, SB_VERT, &v, FALSE);
  SCROLLINFO h{sizeof(h), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, ViewWidth(lv) - 1),
               UINT(std::max(1, int(client.right))), lv.scrollX, 0};
  SetScrollInfo(lv.hwnd, SB_HORZ, &h, FALSE);
  if (Style(lv) & (WS_VSCROLL | WS_HSCROLL))
    RedrawWindow(lv.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
}

void InvalidateAll(const ListViewState& lv) {
  if (lv.redraw) InvalidateRect(lv.hwnd, nullptr, TRUE);
}

void InvalidateRow(const ListViewState& lv, int index) {
  if (!lv.redraw || index < lv.top || index > lv.top + RowsPerPage(lv)) return;
  RECT r = RowRect(lv, index);
  r.left = 0;
  r.right = Client(lv).right;
  InvalidateRect(lv.hwnd, &r, TRUE);
}

void SetTop(ListViewState& lv, int top) {
  top = std::clamp(top, 0, std::max(0, lv.rows.Count() - std::max(1, RowsPerPage(lv))));
  if (top == lv.top) return;
  lv.top = top;
  UpdateScrollBars(lv);
  InvalidateAll(lv);
}

void SetScrollX(ListViewState& lv, int x) {
  x = std::clamp(x, 0, std::max(0, ViewWidth(lv) - int(Client(lv).right)));
  if (x == lv.scrollX) return;
  lv.scrollX = x;
  Layout(lv);  // the header moves with the columns
  InvalidateAll(lv);
}

void EnsureVisible(ListViewState& lv, int index) {
  if (!lv.rows.Valid(index)) return;
  int page = std::max(1, RowsPerPage(lv));
  if (index < lv.top) SetTop(lv, index);
  else if (index >= lv.top + page) SetTop(lv, index - page + 1);
}

void OnScroll(ListViewState& lv, int bar, WORD code) {
  bool vertical = bar == SB_VERT;
  int pos = vertical ? lv.top : lv.scrollX;
  int line = vertical ? 1 : 16;
  int page = vertical ? std::max(1, RowsPerPage(lv)) : std::max(1, int(Client(lv).right));
  int target = pos;
  switch (code) {
    case SB_LINEUP: target = pos - line; break;
    case SB_LINEDOWN: target = pos + line; break;
    case SB_PAGEUP: target = pos - page; break;
    case SB_PAGEDOWN: target = pos + page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = vertical ? lv.rows.Count() : ViewWidth(lv); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(lv.hwnd, bar, &info);
      target = info.nTrackPos;
      break;
    }
  }
  if (vertical) SetTop(lv, target);
  else SetScrollX(lv, target);
}

void OnWheel(ListViewState& lv, int delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  lv.wheelRest += delta;
  int notches = lv.wheelRest / WHEEL_DELTA;
  lv.wheelRest -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  int step = lines == WHEEL_PAGESCROLL ? std::max(1, RowsPerPage(lv)) : int(lines);
  SetTop(lv, lv.top - notches * step);
}

}  // namespace talix::comctl::listview
