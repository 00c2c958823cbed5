// Painting the combo box: its frame, the drop-down button and, for a drop-down list, the
// chosen item in the field (drawn by the parent when the combo box is owner-drawn); and
// the list's owner-draw requests passed on to the parent.
#include "platform/user/controls/combo/combo.h"

#include "platform/user/controls/combo/combo_data.h"
#include "platform/user/controls/control_draw.h"

#include <algorithm>
#include <string>

namespace talix::user::controls {
namespace {

// A raised COLOR_3DFACE button (a flat shadow frame while pressed) with a downward
// triangle of COLOR_BTNTEXT (COLOR_GRAYTEXT when disabled), moved one pixel down-right
// while pressed.
void PaintButton(const ComboData& cb, HDC hdc) {
  RECT button = ButtonRect(cb);
  if (button.right <= button.left) return;
  FillRect(hdc, &button, GetSysColorBrush(COLOR_3DFACE));
  if (cb.buttonDown)
    FrameRect(hdc, &button, GetSysColorBrush(COLOR_3DSHADOW));
  else
    DrawEdge(hdc, &button, EDGE_RAISED, BF_RECT);
  const int shift = cb.buttonDown ? 1 : 0;
  const int width = button.right - button.left;
  const int rows = std::max(2, (width + 1) / 4);
  const int x = button.left + width / 2 + shift;
  const int y = (button.top + button.bottom) / 2 - rows / 2 + shift;
  HBRUSH ink = GetSysColorBrush(IsWindowEnabled(cb.hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  for (int row = 0; row < rows; ++row) {
    const int half = rows - 1 - row;
    RECT line{x - half - 1, y + row, x + half, y + row + 1};
    FillRect(hdc, &line, ink);
  }
}

ULONG_PTR ItemData(const ComboData& cb, int index) {
  return index < 0 ? 0 : ULONG_PTR(SendMessageW(cb.list, LB_GETITEMDATA, index, 0));
}

void PaintChoice(const ComboData& cb, HDC hdc, HBRUSH background) {
  RECT field = FieldRect(cb);
  const int index = CurrentChoice(cb);
  const bool enabled = IsWindowEnabled(cb.hwnd) != FALSE;
  const bool highlighted = cb.focused && !cb.dropped && enabled;
  if (ComboOwnerDrawn(cb.hwnd)) {
    DRAWITEMSTRUCT d{ODT_COMBOBOX,
                     UINT(GetDlgCtrlID(cb.hwnd)),
                     UINT(index),
                     ODA_DRAWENTIRE,
                     UINT(ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) |
                          (enabled ? 0 : ODS_DISABLED)),
                     cb.hwnd,
                     hdc,
                     field,
                     ItemData(cb, index)};
    FillRect(hdc, &field, background);
    SendMessageW(GetParent(cb.hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  FillRect(hdc, &field, highlighted ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
  std::u16string text;
  if (index >= 0) {
    const LRESULT length = SendMessageW(cb.list, LB_GETTEXTLEN, index, 0);
    text.assign(size_t(length > 0 ? length : 0) + 1, u'\0');
    const LRESULT copied =
        length > 0 ? SendMessageW(cb.list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))
                   : 0;
    text.resize(size_t(copied > 0 ? copied : 0));
  }
  ScopedFont font(hdc, cb.font);
  if (highlighted) SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  RECT textRect = field;
  textRect.left += 2;
  DrawControlText(hdc, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled);
  if (highlighted) DrawFocusRect(hdc, &field);
}

}  // namespace

void PaintCombo(ComboData& cb, HDC hdc) {
  if (!cb.redraw) return;
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  HBRUSH background = ParentColorBrush(cb.hwnd, hdc, WM_CTLCOLOREDIT);
  RECT top{0, 0, client.right, FieldHeight(cb)};
  if (!Droppable(cb.hwnd)) top.bottom = std::min<LONG>(top.bottom, client.bottom);
  FillRect(hdc, &top, background);
  DrawEdge(hdc, &top, EDGE_SUNKEN, BF_RECT);
  PaintButton(cb, hdc);
  if (!cb.edit) PaintChoice(cb, hdc, background);
}

LRESULT ForwardItemRequest(ComboData& cb, UINT msg, LPARAM lParam) {
  HWND parent = GetParent(cb.hwnd);
  const UINT id = UINT(GetDlgCtrlID(cb.hwnd));
  if (msg == WM_MEASUREITEM) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (!m) return FALSE;
    MEASUREITEMSTRUCT mine = *m;
    mine.CtlType = ODT_COMBOBOX;
    mine.CtlID = id;
    const LRESULT result = SendMessageW(parent, msg, id, reinterpret_cast<LPARAM>(&mine));
    m->itemWidth = mine.itemWidth;
    m->itemHeight = mine.itemHeight;
    return result;
  }
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  if (!d) return FALSE;
  DRAWITEMSTRUCT mine = *d;
  mine.CtlType = ODT_COMBOBOX;
  mine.CtlID = id;
  mine.hwndItem = cb.hwnd;
  return SendMessageW(parent, msg, id, reinterpret_cast<LPARAM>(&mine));
}

}  // namespace talix::user::controls
