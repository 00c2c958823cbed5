// Drawing the header: each item a raised COLOR_3DFACE button with its image and text; the
// rest of the width a plain button face.
#include "platform/comctl/header/header_state.h"

namespace talix::comctl::header {
namespace {

UINT Alignment(int fmt) {
  switch (fmt & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: return DT_RIGHT;
    case HDF_CENTER: return DT_CENTER;
  }
  return DT_LEFT;
}

void DrawItem(const HeaderState& h, HDC hdc, int index, RECT r) {
  const HeaderItem& item = h.items[size_t(index)];
  FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
  DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
  RECT text{r.left + 6, r.top, r.right - 6, r.bottom};
  if ((item.fmt & HDF_IMAGE) && h.images && item.image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(h.images, &cx, &cy);
    ImageList_Draw(h.images, item.image, hdc, text.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
    text.left += cx + 4;
  }
  if (text.right <= text.left) return;
  DrawTextW(hdc, item.text.c_str(), int(item.text.size()), &text,
            Alignment(item.fmt) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void PaintHeader(HeaderState& h, HDC hdc) {
  RECT client;
  GetClientRect(h.hwnd, &client);
  HGDIOBJ old = SelectObject(hdc, h.font ? HGDIOBJ(h.font) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  int x = 0;
  for (int i = 0; i < int(h.items.size()); ++i) {
    RECT r = ItemRect(h, i);
    if (r.right > r.left) DrawItem(h, hdc, i, r);
    x = r.right;
  }
  RECT rest{x, 0, client.right, client.bottom};
  if (rest.right > rest.left) {
    FillRect(hdc, &rest, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(hdc, &rest, EDGE_RAISED, BF_RECT);
  }
  SelectObject(hdc, old);
}

}  // namespace talix::comctl::header
