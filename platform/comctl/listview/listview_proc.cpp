// The "SysListView32" window procedure: the state's lifetime, the header child, fonts,
// styles, colours, focus, painting, and the header's notifications passed on.
#include "platform/comctl/listview/listview.h"

#include "platform/comctl/listview/listview_state.h"

namespace talix::comctl::listview {

ListViewState* StateOf(HWND hwnd) { return reinterpret_cast<ListViewState*>(GetWindowLongPtrW(hwnd, 0)); }
LONG Style(const ListViewState& lv) { return GetWindowLongW(lv.hwnd, GWL_STYLE); }
bool OwnerDrawn(const ListViewState& lv) {
  LONG style = Style(lv);
  return (style & LVS_OWNERDRAWFIXED) && (style & LVS_TYPEMASK) == LVS_REPORT;
}

namespace {

// The header exists unless the list was made without one; a style change that drops
// LVS_NOCOLUMNHEADER later makes it then.
void EnsureHeader(ListViewState& lv) {
  if (lv.header || (Style(lv) & LVS_NOCOLUMNHEADER)) return;
  DWORD style = WS_CHILD | HDS_HORZ | ((Style(lv) & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
  lv.header = CreateWindowExW(0, WC_HEADERW, u"", style, 0, 0, 0, 0, lv.hwnd, nullptr, nullptr, nullptr);
  if (lv.header && lv.font) SendMessageW(lv.header, WM_SETFONT, WPARAM(lv.font), FALSE);
  SyncHeaderColumns(lv);
}

void Paint(ListViewState& lv) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(lv.hwnd, &ps);
  if (hdc) PaintList(lv, hdc, ps.rcPaint);
  EndPaint(lv.hwnd, &ps);
}

LRESULT Erase(const ListViewState& lv, HDC hdc) {
  if (lv.bkColor == CLR_NONE) return 0;
  RECT client;
  GetClientRect(lv.hwnd, &client);
  HBRUSH brush = CreateSolidBrush(lv.bkColor);
  FillRect(hdc, &client, brush);
  DeleteObject(brush);
  return 1;
}

void SetFont(ListViewState& lv, HFONT font, bool redraw) {
  lv.font = font;
  if (lv.header) SendMessageW(lv.header, WM_SETFONT, WPARAM(font), redraw);
  MeasureRows(lv);
  Layout(lv);
  if (redraw) InvalidateAll(lv);
}

// Header notifications go on to the list's parent; the list follows the widths and
// turns item clicks into LVN_COLUMNCLICK.
LRESULT HeaderNotify(ListViewState& lv, WPARAM wParam, NMHDR* hdr) {
  LRESULT answer = SendMessageW(GetParent(lv.hwnd), WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(hdr));
  auto* nm = reinterpret_cast<NMHEADERW*>(hdr);
  bool known = nm->iItem >= 0 && nm->iItem < int(lv.columns.size());
  if (hdr->code == HDN_ITEMCHANGEDW && known && nm->pitem && (nm->pitem->mask & HDI_WIDTH)) {
    lv.columns[size_t(nm->iItem)].width = nm->pitem->cxy;
    UpdateScrollBars(lv);
    InvalidateAll(lv);
  } else if (hdr->code == HDN_ITEMCLICKW && known) {
    NotifyItem(lv, LVN_COLUMNCLICK, -1, lv.columns[size_t(nm->iItem)].subItem);
  } else if (hdr->code == HDN_DIVIDERDBLCLICKW && known && !answer) {
    SendMessageW(lv.hwnd, LVM_SETCOLUMNWIDTH, WPARAM(nm->iItem), LVSCW_AUTOSIZE);
  }
  return answer;
}

void StyleChanged(ListViewState& lv) {
  EnsureHeader(lv);
  MeasureRows(lv);
  Layout(lv);
  InvalidateAll(lv);
}

void FocusChanged(ListViewState& lv, bool focus) {
  lv.hasFocus = focus;
  NMHDR hdr{};
  Notify(lv, focus ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
  InvalidateAll(lv);  // selected rows change colour
}

bool ColourMessage(ListViewState& lv, UINT msg, LPARAM lParam, LRESULT* r) {
  COLORREF* slot = nullptr;
  switch (msg) {
    case LVM_GETBKCOLOR: *r = LRESULT(lv.bkColor); return true;
    case LVM_GETTEXTCOLOR: *r = LRESULT(lv.textColor); return true;
    case LVM_GETTEXTBKCOLOR: *r = LRESULT(lv.textBkColor); return true;
    case LVM_SETBKCOLOR: slot = &lv.bkColor; break;
    case LVM_SETTEXTCOLOR: slot = &lv.textColor; break;
    case LVM_SETTEXTBKCOLOR: slot = &lv.textBkColor; break;
    default: return false;
  }
  *slot = COLORREF(lParam);
  InvalidateAll(lv);
  *r = TRUE;
  return true;
}

bool WindowMessage(ListViewState& lv, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  switch (msg) {
    case WM_CREATE: EnsureHeader(lv); MeasureRows(lv); Layout(lv); return true;
    case WM_PAINT: Paint(lv); return true;
    case WM_PRINTCLIENT: PaintList(lv, reinterpret_cast<HDC>(wParam), RECT{-32768, -32768, 32767, 32767}); return true;
    case WM_ERASEBKGND: *r = Erase(lv, reinterpret_cast<HDC>(wParam)); return true;
    case WM_SETFONT: SetFont(lv, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return true;
    case WM_GETFONT: *r = reinterpret_cast<LRESULT>(lv.font); return true;
    case WM_SIZE: Layout(lv); return true;
    case WM_STYLECHANGED: StyleChanged(lv); return true;
    case WM_SETFOCUS: FocusChanged(lv, true); return true;
    case WM_KILLFOCUS: FocusChanged(lv, false); return true;
    case WM_GETDLGCODE: *r = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_SETREDRAW:
      lv.redraw = wParam != 0;
      if (lv.redraw) {
        UpdateScrollBars(lv);
        InvalidateAll(lv);
      }
      return true;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (!hdr || !lv.header || hdr->hwndFrom != lv.header) return false;
      *r = HeaderNotify(lv, wParam, hdr);
      return true;
    }
    case LVM_GETHEADER: *r = reinterpret_cast<LRESULT>(lv.header); return true;
    case LVM_GETEXTENDEDLISTVIEWSTYLE: *r = LRESULT(lv.exStyle); return true;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD mask = wParam ? DWORD(wParam) : ~DWORD(0);
      *r = LRESULT(lv.exStyle);
      lv.exStyle = (lv.exStyle & ~mask) | (DWORD(lParam) & mask);
      InvalidateAll(lv);
      return true;
    }
  }
  return ColourMessage(lv, msg, lParam, r);
}

void Destroy(ListViewState& lv) {
  // The list owns its image lists unless the caller shares them.
  if (!(Style(lv) & LVS_SHAREIMAGELISTS))
    for (HIMAGELIST& list : lv.images) {
      if (list) ImageList_Destroy(list);
      list = nullptr;
    }
}

}  // namespace

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* lv = new ListViewState;
    lv->hwnd = hwnd;
    lv->bkColor = GetSysColor(COLOR_WINDOW);
    lv->textColor = GetSysColor(COLOR_WINDOWTEXT);
    lv->textBkColor = lv->bkColor;
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(lv));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  ListViewState* lv = StateOf(hwnd);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, 0, 0);
    delete lv;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (!lv) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_DESTROY) Destroy(*lv);
  // A move or a new size, even to the same size, lays the list out again (a header font
  // changed behind the list's back takes effect then); the default handling follows.
  if (msg == WM_WINDOWPOSCHANGED) Layout(*lv);
  LRESULT result = 0;
  if (ItemMessage(*lv, msg, wParam, lParam, &result) || ColumnMessage(*lv, msg, wParam, lParam, &result) ||
      ViewMessage(*lv, msg, wParam, lParam, &result) || InputMessage(*lv, msg, wParam, lParam, &result) ||
      WindowMessage(*lv, msg, wParam, lParam, &result)) {
    if (msg == WM_STYLECHANGED) DefWindowProcW(hwnd, msg, wParam, lParam);
    return result;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::comctl::listview
