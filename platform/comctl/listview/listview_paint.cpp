// Drawing the rows that meet the paint rectangle: owner-drawn rows through WM_DRAWITEM,
// the others through the custom-draw stages and the default look (listview.h).
#include "platform/comctl/listview/listview_state.h"

#include <algorithm>

namespace talix::comctl::listview {
namespace {

struct RowLook {
  COLORREF text;
  COLORREF back;  // CLR_NONE: the list's background shows
  bool selected;  // drawn as selected
  COLORREF selText, selBack;
};

// The rows [first, last] that meet `dirty` (last < first: none).
void DirtyRows(const ListViewState& lv, const RECT& dirty, int* first, int* last) {
  int height = std::max(1, lv.rowHeight);
  int from = std::max(int(dirty.top), lv.headerHeight) - lv.headerHeight;
  int to = int(dirty.bottom) - lv.headerHeight - 1;
  *first = lv.top + from / height;
  *last = to < 0 ? -1 : std::min(lv.rows.Count() - 1, lv.top + to / height);
}

DWORD CustomDraw(const ListViewState& lv, NMLVCUSTOMDRAW& cd, DWORD stage) {
  cd.nmcd.dwDrawStage = stage;
  return DWORD(Notify(lv, NM_CUSTOMDRAW, &cd.nmcd.hdr));
}

void DrawOwnerRow(const ListViewState& lv, HDC hdc, int index, const Row& row) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTVIEW;
  dis.CtlID = UINT(GetWindowLongPtrW(lv.hwnd, GWLP_ID));
  dis.itemID = UINT(index);
  dis.itemAction = ODA_DRAWENTIRE;
  if (row.state & LVIS_SELECTED) dis.itemState |= ODS_SELECTED;
  if ((row.state & LVIS_FOCUSED) && lv.hasFocus) dis.itemState |= ODS_FOCUS;
  dis.hwndItem = lv.hwnd;
  dis.hDC = hdc;
  dis.rcItem = RowRect(lv, index);
  dis.itemData = ULONG_PTR(row.lParam);
  SendMessageW(GetParent(lv.hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Fill(HDC hdc, RECT r, COLORREF colour) {
  if (colour == CLR_NONE || r.right <= r.left) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

UINT Alignment(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
  }
  return DT_LEFT;
}

void DrawCellImages(const ListViewState& lv, HDC hdc, int index, int column, const Row& row, const RowLook& look) {
  int subItem = SubItemOf(lv, column);
  RECT icon = SubItemRect(lv, index, column, LVIR_ICON);
  HIMAGELIST state = lv.images[LVSIL_STATE];
  int stateImage = int((row.state & LVIS_STATEIMAGEMASK) >> 12) - 1;
  if (subItem == 0 && state && stateImage >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(state, &cx, &cy);
    RECT cell = CellRect(lv, index, column);
    ImageList_Draw(state, stateImage, hdc, icon.left - cx, (cell.top + cell.bottom - cy) / 2, ILD_TRANSPARENT);
  }
  int image = row.Image(subItem);
  if (icon.right <= icon.left || image < 0) return;
  // A cut row's image is half faded into the background behind it.
  bool cut = subItem == 0 && (row.state & LVIS_CUT);
  COLORREF fade = look.selected ? look.selBack : look.back == CLR_NONE ? lv.bkColor : look.back;
  ImageList_DrawEx(lv.images[LVSIL_SMALL], image, hdc, icon.left, icon.top, 0, 0, CLR_NONE, fade,
                   ILD_TRANSPARENT | (cut ? ILD_BLEND50 : 0));
}

void DrawCell(const ListViewState& lv, HDC hdc, int index, int column, const Row& row, const RowLook& look) {
  bool fullRow = (lv.exStyle & LVS_EX_FULLROWSELECT) != 0;
  bool selected = look.selected && (fullRow || column == 0);
  RECT label = SubItemRect(lv, index, column, LVIR_LABEL);
  if (!fullRow) {
    Fill(hdc, CellRect(lv, index, column), look.back);
    if (selected) Fill(hdc, label, look.selBack);
  }
  DrawCellImages(lv, hdc, index, column, row, look);
  SetTextColor(hdc, selected ? look.selText : look.text);
  RECT text{label.left + kCellPadding, label.top, label.right - kCellPadding, label.bottom};
  const std::u16string& s = row.Text(SubItemOf(lv, column));
  int fmt = ReportView(lv) && column < int(lv.columns.size()) ? lv.columns[size_t(column)].fmt : LVCFMT_LEFT;
  if (text.right > text.left && !s.empty())
    DrawTextW(hdc, s.c_str(), int(s.size()), &text,
              Alignment(fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Selected rows show the highlight while the list has the focus, and with
// LVS_SHOWSELALWAYS the button face without it. A custom-draw answer that clears
// CDIS_SELECTED draws the row unselected.
RowLook LookOf(const ListViewState& lv, const NMLVCUSTOMDRAW& cd) {
  RowLook look{cd.clrText, cd.clrTextBk, false, 0, 0};
  look.selected = (cd.nmcd.uItemState & CDIS_SELECTED) && (lv.hasFocus || (Style(lv) & LVS_SHOWSELALWAYS));
  look.selText = GetSysColor(lv.hasFocus ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  look.selBack = GetSysColor(lv.hasFocus ? COLOR_HIGHLIGHT : COLOR_3DFACE);
  return look;
}

void DrawRow(const ListViewState& lv, HDC hdc, int index, const Row& row, DWORD prePaint) {
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = hdc;
  cd.nmcd.rc = RowRect(lv, index);
  cd.nmcd.dwItemSpec = DWORD_PTR(index);
  cd.nmcd.lItemlParam = row.lParam;
  if (row.state & LVIS_SELECTED) cd.nmcd.uItemState |= CDIS_SELECTED;
  if ((row.state & LVIS_FOCUSED) && lv.hasFocus) cd.nmcd.uItemState |= CDIS_FOCUS;
  cd.clrText = lv.textColor;
  cd.clrTextBk = lv.textBkColor;
  DWORD answer = (prePaint & CDRF_NOTIFYITEMDRAW) ? CustomDraw(lv, cd, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
  if (answer & CDRF_SKIPDEFAULT) return;
  RowLook look = LookOf(lv, cd);
  if (lv.exStyle & LVS_EX_FULLROWSELECT) Fill(hdc, RowRect(lv, index), look.selected ? look.selBack : look.back);
  for (int c = 0; c < ViewColumnCount(lv); ++c) {
    RowLook cellLook = look;
    if (answer & CDRF_NOTIFYSUBITEMDRAW) {
      cd.iSubItem = SubItemOf(lv, c);
      cd.nmcd.rc = CellRect(lv, index, c);
      if (CustomDraw(lv, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM) & CDRF_SKIPDEFAULT) continue;
      cellLook = LookOf(lv, cd);
    }
    DrawCell(lv, hdc, index, c, row, cellLook);
  }
  if ((row.state & LVIS_FOCUSED) && lv.hasFocus) {
    RECT focus = SubItemRect(lv, index, 0, LVIR_SELECTBOUNDS);
    DrawFocusRect(hdc, &focus);
  }
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.rc = RowRect(lv, index);
    CustomDraw(lv, cd, CDDS_ITEMPOSTPAINT);
  }
}

// LVS_EX_GRIDLINES: a line in the button face colour along the last pixel row of each row
// drawn and the last pixel column of each column.
void DrawGridLines(const ListViewState& lv, HDC hdc, int first, int last) {
  if (!(lv.exStyle & LVS_EX_GRIDLINES) || last < first || !ReportView(lv)) return;
  HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
  RECT top = RowRect(lv, first), bottom = RowRect(lv, last);
  for (int i = first; i <= last; ++i) {
    RECT r = RowRect(lv, i);
    RECT line{r.left, r.bottom - 1, r.right, r.bottom};
    FillRect(hdc, &line, face);
  }
  for (int c = 0; c < ViewColumnCount(lv); ++c) {
    RECT cell = CellRect(lv, first, c);
    RECT line{cell.right - 1, top.top, cell.right, bottom.bottom};
    FillRect(hdc, &line, face);
  }
}

}  // namespace

void PaintList(ListViewState& lv, HDC hdc, const RECT& dirty) {
  int first = 0, last = -1;
  DirtyRows(lv, dirty, &first, &last);
  HGDIOBJ oldFont = SelectObject(hdc, lv.font ? HGDIOBJ(lv.font) : GetStockObject(DEFAULT_GUI_FONT));
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  // The header's band is the header's to draw.
  RECT client;
  GetClientRect(lv.hwnd, &client);
  int saved = SaveDC(hdc);
  IntersectClipRect(hdc, client.left, lv.headerHeight, client.right, client.bottom);
  if (OwnerDrawn(lv)) {
    lv.rows.ForEach(first, [&](int i, Row& row) {
      if (i > last) return false;
      DrawOwnerRow(lv, hdc, i, row);
      return true;
    });
  } else {
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = client;
    DWORD pre = CustomDraw(lv, cd, CDDS_PREPAINT);
    if (!(pre & CDRF_SKIPDEFAULT)) {
      lv.rows.ForEach(first, [&](int i, Row& row) {
        if (i > last) return false;
        DrawRow(lv, hdc, i, row, pre);
        SelectObject(hdc, lv.font ? HGDIOBJ(lv.font) : GetStockObject(DEFAULT_GUI_FONT));
        return true;
      });
    }
    DrawGridLines(lv, hdc, first, last);
    if (pre & CDRF_NOTIFYPOSTPAINT) CustomDraw(lv, cd, CDDS_POSTPAINT);
  }
  RestoreDC(hdc, saved);
  SetBkMode(hdc, oldMode);
  SelectObject(hdc, oldFont);
}

}  // namespace talix::comctl::listview
