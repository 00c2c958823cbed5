// Drawing the items of a ComboBoxEx32: image, then text; list rows indented.
#include "platform/comctl/comboex/comboex.h"

#include "platform/comctl/comboex/comboex_state.h"

#include <algorithm>
#include <string>

namespace talix::comctl::comboex {
namespace {

SIZE IconSize(const ComboExData& ex) {
  int cx = 0, cy = 0;
  if (!ex.images || !ImageList_GetIconSize(ex.images, &cx, &cy)) return SIZE{0, 0};
  return SIZE{cx, cy};
}

std::u16string TextOf(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::u16string text(size_t(length) + 1, u'\0');
  const LRESULT copied = SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(std::max<LRESULT>(copied, 0)));
  return text;
}

int FontHeight(const ComboExData& ex) {
  HDC dc = GetDC(ex.hwnd);
  HGDIOBJ old = SelectObject(dc, ex.font ? HGDIOBJ(ex.font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(ex.hwnd, dc);
  return int(metrics.tmHeight);
}

}  // namespace

UINT RowHeight(const ComboExData& ex) {
  return UINT(std::max<int>(IconSize(ex).cy, FontHeight(ex)) + 2);
}

void DrawItem(const ComboExData& ex, const DRAWITEMSTRUCT& d) {
  RECT row = d.rcItem;
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  FillRect(d.hDC, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int index = int(d.itemID);
  if (index < 0 || size_t(index) >= ex.items.size()) return;
  const ExItem& item = ex.items[size_t(index)];
  int x = row.left + 2;
  if (!(d.itemState & ODS_COMBOBOXEDIT)) x += item.indent * kIndentStep;
  const SIZE icon = IconSize(ex);
  const int image = selected && item.selectedImage >= 0 ? item.selectedImage : item.image;
  if (ex.images && image >= 0) {
    ImageList_Draw(ex.images, image, d.hDC, x, row.top + (row.bottom - row.top - icon.cy) / 2,
                   ILD_TRANSPARENT);
  }
  if (ex.images) x += icon.cx + 2;
  const std::u16string text = TextOf(ex.combo, index);
  RECT textRect{x, row.top, row.right, row.bottom};
  const int oldMode = SetBkMode(d.hDC, TRANSPARENT);
  const COLORREF oldColor =
      SetTextColor(d.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ oldFont = SelectObject(d.hDC, ex.font ? HGDIOBJ(ex.font) : GetStockObject(DEFAULT_GUI_FONT));
  DrawTextW(d.hDC, text.c_str(), int(text.size()), &textRect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(d.hDC, oldFont);
  SetTextColor(d.hDC, oldColor);
  SetBkMode(d.hDC, oldMode);
  if (d.itemState & ODS_FOCUS) DrawFocusRect(d.hDC, &row);
}

}  // namespace talix::comctl::comboex
