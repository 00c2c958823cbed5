// The mouse on the header: dragging dividers, double clicks on them, item clicks.
#include "platform/comctl/header/header_state.h"

#include <algorithm>

namespace talix::comctl::header {
namespace {

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

HDITEMW WidthItem(int width) {
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  return item;
}

void BeginTrack(HeaderState& h, int index) {
  HDITEMW item = WidthItem(h.items[size_t(index)].width);
  if (NotifyParent(h, HDN_BEGINTRACKW, index, &item)) return;  // refused
  h.tracking = index;
  h.trackStart = ItemRect(h, index).left;
  h.trackWidth = h.items[size_t(index)].width;
  SetCapture(h.hwnd);
}

void Track(HeaderState& h, POINT pt) {
  int width = std::max(0, pt.x - h.trackStart);
  if (width == h.trackWidth) return;
  HDITEMW item = WidthItem(width);
  if (NotifyParent(h, HDN_TRACKW, h.tracking, &item)) return;  // this step refused
  h.trackWidth = width;
  if (GetWindowLongW(h.hwnd, GWL_STYLE) & HDS_FULLDRAG) ChangeWidth(h, h.tracking, width);
}

void EndTrack(HeaderState& h) {
  int index = h.tracking;
  h.tracking = -1;
  HDITEMW item = WidthItem(h.trackWidth);
  NotifyParent(h, HDN_ENDTRACKW, index, &item);
  if (h.items[size_t(index)].width != h.trackWidth) ChangeWidth(h, index, h.trackWidth);
}

}  // namespace

bool HeaderMouse(HeaderState& h, UINT msg, WPARAM, LPARAM lParam) {
  UINT flags = 0;
  switch (msg) {
    case WM_LBUTTONDOWN: {
      int index = HitTest(h, PointOf(lParam), &flags);
      if (flags & HHT_ONDIVIDER) {
        BeginTrack(h, index);
      } else if ((flags & HHT_ONHEADER) && (GetWindowLongW(h.hwnd, GWL_STYLE) & HDS_BUTTONS)) {
        h.pressed = index;
        SetCapture(h.hwnd);
      }
      return true;
    }
    case WM_LBUTTONDBLCLK: {
      int index = HitTest(h, PointOf(lParam), &flags);
      if (flags & HHT_ONDIVIDER)
        NotifyParent(h, HDN_DIVIDERDBLCLICKW, index, nullptr);
      else if (flags & HHT_ONHEADER)
        NotifyParent(h, HDN_ITEMDBLCLICKW, index, nullptr);
      return true;
    }
    case WM_MOUSEMOVE:
      if (h.tracking >= 0) Track(h, PointOf(lParam));
      return true;
    case WM_LBUTTONUP: {
      int index = HitTest(h, PointOf(lParam), &flags);
      int pressed = h.pressed;
      bool tracking = h.tracking >= 0;
      if (tracking) EndTrack(h);
      h.pressed = -1;
      if (GetCapture() == h.hwnd) ReleaseCapture();
      if (!tracking && pressed >= 0 && pressed == index && (flags & HHT_ONHEADER))
        NotifyParent(h, HDN_ITEMCLICKW, index, nullptr);
      return true;
    }
    case WM_CAPTURECHANGED:
      h.tracking = -1;
      h.pressed = -1;
      return true;
  }
  return false;
}

}  // namespace talix::comctl::header
