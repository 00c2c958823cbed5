// Painting a list box: only the items that meet the dirty rectangle are drawn, so the cost
// follows the rows shown, not the rows held.
//
// Plain items: the background from the owner's WM_CTLCOLORLISTBOX brush; a selected item
// filled with COLOR_HIGHLIGHT, its text in COLOR_HIGHLIGHTTEXT; text 2 pixels in, one
// line, vertically centred, no prefix; a disabled list's text in COLOR_GRAYTEXT; the
// focus rectangle (DrawFocusRect) around the caret item while the list has the focus.
// Owner-drawn items: a WM_DRAWITEM (ODA_DRAWENTIRE) per item; an empty list with the
// focus asks for its focus rectangle with itemID -1 and ODA_FOCUS.
#include "platform/user/controls/listbox_data.h"

#include "platform/user/controls/control_draw.h"

namespace talix::user::controls {
namespace {

struct PaintContext {
  HDC hdc;
  HBRUSH background;
  bool focused;
  bool enabled;
  COLORREF text;
};

HBRUSH BackgroundBrush(const ListBoxData& lb, HDC hdc) {
  HWND owner = OwnerOf(lb.hwnd);
  LRESULT brush = owner ? SendMessageW(owner, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc),
                                       reinterpret_cast<LPARAM>(lb.hwnd))
                        : DefWindowProcW(lb.hwnd, WM_CTLCOLORLISTBOX,
                                         reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(lb.hwnd));
  return brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_WINDOW);
}

void SendDrawItem(const ListBoxData& lb, const PaintContext& pc, int index, RECT rect, UINT action) {
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_LISTBOX;
  d.CtlID = UINT(GetWindowLongPtrW(lb.hwnd, GWLP_ID));
  d.itemID = UINT(index);
  d.itemAction = action;
  bool valid = lb.model.Valid(index);
  if (valid && lb.model.Item(index).selected) d.itemState |= ODS_SELECTED;
  if (pc.focused && index == lb.model.caret) d.itemState |= ODS_FOCUS;
  if (index < 0 && pc.focused) d.itemState |= ODS_FOCUS;
  if (!pc.enabled) d.itemState |= ODS_DISABLED;
  d.hwndItem = lb.hwnd;
  d.hDC = pc.hdc;
  d.rcItem = rect;
  d.itemData = valid ? lb.model.Item(index).data : 0;
  SendMessageW(OwnerOf(lb.hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

void DrawPlainItem(const ListBoxData& lb, const PaintContext& pc, int index, RECT rect) {
  const ListItem& item = lb.model.Item(index);
  bool selected = item.selected && pc.enabled;
  FillRect(pc.hdc, &rect, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : pc.background);
  SetBkMode(pc.hdc, TRANSPARENT);
  SetTextColor(pc.hdc, !pc.enabled ? GetSysColor(COLOR_GRAYTEXT)
                       : selected  ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : pc.text);
  RECT text{rect.left + 2, rect.top, rect.right, rect.bottom};
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (Style(lb.hwnd) & LBS_USETABSTOPS) format |= DT_EXPANDTABS;
  DrawTextW(pc.hdc, item.text.c_str(), int(item.text.size()), &text, format);
  if (pc.focused && index == lb.model.caret) DrawFocusRect(pc.hdc, &rect);
}

bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void PaintListBox(ListBoxData& lb, HDC hdc, const RECT& dirty) {
  PaintContext pc{hdc, BackgroundBrush(lb, hdc), GetFocus() == lb.hwnd,
                  IsWindowEnabled(lb.hwnd) != FALSE, GetTextColor(hdc)};
  RECT client;
  GetClientRect(lb.hwnd, &client);
  ScopedFont font(hdc, lb.font);
  bool ownerDrawn = OwnerDrawn(Style(lb.hwnd));
  int y = 0;
  for (int i = lb.model.top; i < lb.model.Count() && y < client.bottom; ++i) {
    RECT rect{0, y, client.right, y + HeightOf(lb, i)};
    y = rect.bottom;
    if (!Meets(rect, dirty)) continue;
    if (ownerDrawn) {
      SendDrawItem(lb, pc, i, rect, ODA_DRAWENTIRE);
    } else {
      DrawPlainItem(lb, pc, i, rect);
    }
  }
  RECT rest{0, y, client.right, client.bottom};
  if (rest.top < rest.bottom) FillRect(hdc, &rest, pc.background);
  if (lb.model.Count() == 0 && pc.focused && ownerDrawn)
    SendDrawItem(lb, pc, -1, RECT{0, 0, client.right, lb.itemHeight}, ODA_FOCUS);
}

}  // namespace talix::user::controls
