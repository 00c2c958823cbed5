// Where a list box's items are, which ones show, and scrolling them.
#include "platform/user/controls/listbox_data.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

int ClientHeight(const ListBoxData& lb) {
  RECT client;
  GetClientRect(lb.hwnd, &client);
  return client.bottom;
}

bool Variable(const ListBoxData& lb) { return VariableHeight(Style(lb.hwnd)); }

// The highest top index that still fills the client area down to the last item.
int LastTop(const ListBoxData& lb) {
  int count = lb.model.Count();
  if (count == 0) return 0;
  if (!Variable(lb)) return std::max(0, count - std::max(1, FullyVisible(lb)));
  int room = ClientHeight(lb), top = count - 1;
  for (int used = HeightOf(lb, top); top > 0 && used + HeightOf(lb, top - 1) <= room; --top)
    used += HeightOf(lb, top - 1);
  return top;
}

}  // namespace

int HeightOf(const ListBoxData& lb, int index) {
  if (Variable(lb) && lb.model.Valid(index)) return int(lb.model.Item(index).height);
  return lb.itemHeight;
}

RECT ItemRect(const ListBoxData& lb, int index) {
  RECT client;
  GetClientRect(lb.hwnd, &client);
  int top = lb.model.top, y = 0;
  if (!Variable(lb)) {
    y = (index - top) * lb.itemHeight;
  } else if (index >= top) {
    for (int i = top; i < index; ++i) y += HeightOf(lb, i);
  } else {
    for (int i = index; i < top; ++i) y -= HeightOf(lb, i);
  }
  return RECT{0, y, client.right, y + HeightOf(lb, index)};
}

int ItemAt(const ListBoxData& lb, POINT pt) {
  int height = ClientHeight(lb);
  if (pt.y < 0) return -1;
  int y = 0;
  for (int i = lb.model.top; i < lb.model.Count() && y < height; ++i) {
    int h = HeightOf(lb, i);
    if (pt.y < y + h) return i;
    y += h;
  }
  return -1;
}

int FullyVisible(const ListBoxData& lb) {
  int height = ClientHeight(lb);
  if (!Variable(lb)) return lb.itemHeight > 0 ? height / lb.itemHeight : 0;
  int n = 0;
  for (int i = lb.model.top, y = 0; i < lb.model.Count(); ++i, ++n) {
    y += HeightOf(lb, i);
    if (y > height) break;
  }
  return n;
}

void UpdateScrollBar(ListBoxData& lb) {
  if (!lb.scrollBar) return;
  SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, lb.model.Count() - 1,
                  UINT(std::max(FullyVisible(lb), 1)), lb.model.top, 0};
  if (lb.model.Count() == 0) info.nMax = 0;
  if (Style(lb.hwnd) & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
  // The bar is drawn with the next paint, not at once: filling a list item by item
  // would otherwise draw it for every item.
  SetScrollInfo(lb.hwnd, SB_VERT, &info, FALSE);
  if (lb.redraw && (Style(lb.hwnd) & WS_VSCROLL))
    RedrawWindow(lb.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
}

void InvalidateAll(const ListBoxData& lb) {
  if (lb.redraw && !(Style(lb.hwnd) & LBS_NOREDRAW)) InvalidateRect(lb.hwnd, nullptr, TRUE);
}

void InvalidateItem(const ListBoxData& lb, int index) {
  if (!lb.redraw || (Style(lb.hwnd) & LBS_NOREDRAW)) return;
  if (!lb.model.Valid(index)) {
    if (lb.model.Count() == 0) InvalidateRect(lb.hwnd, nullptr, TRUE);  // the empty focus box
    return;
  }
  RECT r = ItemRect(lb, index);
  if (r.bottom > 0 && r.top < ClientHeight(lb)) InvalidateRect(lb.hwnd, &r, TRUE);
}

void SetTop(ListBoxData& lb, int top) {
  top = std::clamp(top, 0, LastTop(lb));
  if (top == lb.model.top) return;
  lb.model.top = top;
  UpdateScrollBar(lb);
  InvalidateAll(lb);
}

void EnsureVisible(ListBoxData& lb, int index) {
  if (!lb.model.Valid(index)) return;
  if (index < lb.model.top) {
    SetTop(lb, index);
    return;
  }
  RECT r = ItemRect(lb, index);
  int height = ClientHeight(lb);
  if (r.bottom <= height) return;
  if (!Variable(lb)) {
    SetTop(lb, index - std::max(1, FullyVisible(lb)) + 1);
    return;
  }
  int top = index;
  for (int used = HeightOf(lb, top); top > 0 && used + HeightOf(lb, top - 1) <= height; --top)
    used += HeightOf(lb, top - 1);
  SetTop(lb, top);
}

void OnVScroll(ListBoxData& lb, WORD code) {
  int page = std::max(1, FullyVisible(lb) - 1);
  int top = lb.model.top;
  switch (code) {
    case SB_LINEUP: SetTop(lb, top - 1); break;
    case SB_LINEDOWN: SetTop(lb, top + 1); break;
    case SB_PAGEUP: SetTop(lb, top - page); break;
    case SB_PAGEDOWN: SetTop(lb, top + page); break;
    case SB_TOP: SetTop(lb, 0); break;
    case SB_BOTTOM: SetTop(lb, lb.model.Count()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof(info), SIF_TRACKPOS};
      GetScrollInfo(lb.hwnd, SB_VERT, &info);  // the full 32-bit position
      SetTop(lb, info.nTrackPos);
      break;
    }
  }
}

void OnWheel(ListBoxData& lb, int delta) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  lb.wheelRest += delta;
  int notches = lb.wheelRest / WHEEL_DELTA;
  lb.wheelRest -= notches * WHEEL_DELTA;
  if (notches == 0) return;
  int step = lines == WHEEL_PAGESCROLL ? std::max(1, FullyVisible(lb) - 1) : int(lines);
  SetTop(lb, lb.model.top - notches * step);
}

}  // namespace talix::user::controls
