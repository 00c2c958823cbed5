// The header's items: the HDM_ messages, item geometry, hit-testing and notifications.
#include "platform/comctl/header/header.h"
#include "platform/comctl/header/header_state.h"
#include "platform/user/controls/control_draw.h"

#include <algorithm>
#include <cstring>

namespace talix::comctl::header {
namespace {

bool Valid(const HeaderState& h, int index) { return index >= 0 && index < int(h.items.size()); }

void Apply(HeaderItem& item, const HDITEMW& in) {
  if (in.mask & HDI_WIDTH) item.width = std::max(in.cxy, 0);
  if ((in.mask & HDI_TEXT) && in.pszText) item.text = in.pszText;
  if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
  if (in.mask & HDI_LPARAM) item.lParam = in.lParam;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
}

void Fill(const HeaderItem& item, HDITEMW* out) {
  if (out->mask & HDI_WIDTH) out->cxy = item.width;
  if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
    size_t n = std::min(item.text.size(), size_t(out->cchTextMax - 1));
    std::memcpy(out->pszText, item.text.data(), n * sizeof(WCHAR));
    out->pszText[n] = 0;
  }
  if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
  if (out->mask & HDI_IMAGE) out->iImage = item.image;
}

LRESULT Layout(const HeaderState& h, HDLAYOUT* layout) {
  if (!layout || !layout->prc || !layout->pwpos) return FALSE;
  RECT& r = *layout->prc;
  int height = (GetWindowLongW(h.hwnd, GWL_STYLE) & HDS_HIDDEN) ? 0 : user::controls::FontHeightOf(h.hwnd, h.font) + kHeaderPadding;
  *layout->pwpos = WINDOWPOS{h.hwnd, nullptr, r.left, r.top, r.right - r.left, height, 0};
  r.top += height;
  return TRUE;
}

LRESULT Insert(HeaderState& h, int index, const HDITEMW* in) {
  if (!in) return -1;
  HeaderItem item;
  Apply(item, *in);
  index = std::clamp(index, 0, int(h.items.size()));
  h.items.insert(h.items.begin() + index, std::move(item));
  InvalidateRect(h.hwnd, nullptr, TRUE);
  return index;
}

LRESULT SetItem(HeaderState& h, int index, const HDITEMW* in) {
  if (!Valid(h, index) || !in) return FALSE;
  HDITEMW asked = *in;
  if (NotifyParent(h, HDN_ITEMCHANGINGW, index, &asked)) return FALSE;
  Apply(h.items[size_t(index)], *in);
  NotifyParent(h, HDN_ITEMCHANGEDW, index, &asked);
  InvalidateRect(h.hwnd, nullptr, TRUE);
  return TRUE;
}

}  // namespace

RECT ItemRect(const HeaderState& h, int index) {
  RECT client;
  GetClientRect(h.hwnd, &client);
  int x = 0;
  for (int i = 0; i < index; ++i) x += h.items[size_t(i)].width;
  return RECT{x, 0, x + h.items[size_t(index)].width, client.bottom};
}

int HitTest(const HeaderState& h, POINT pt, UINT* flags) {
  RECT client;
  GetClientRect(h.hwnd, &client);
  *flags = 0;
  if (pt.y < 0) *flags |= HHT_ABOVE;
  if (pt.y >= client.bottom) *flags |= HHT_BELOW;
  if (pt.x < 0) *flags |= HHT_TOLEFT;
  if (pt.x >= client.right) *flags |= HHT_TORIGHT;
  if (*flags) return -1;
  int x = 0;
  for (int i = 0; i < int(h.items.size()); ++i) {
    int right = x + h.items[size_t(i)].width;
    if (pt.x >= right - kDividerGrip && pt.x < right + kDividerGrip) {
      // The grip of the divider right of item i (or of the next item's left edge).
      *flags = HHT_ONDIVIDER;
      return i;
    }
    if (pt.x < right) {
      *flags = HHT_ONHEADER;
      return i;
    }
    x = right;
  }
  *flags = HHT_NOWHERE;
  return -1;
}

LRESULT NotifyParent(const HeaderState& h, UINT code, int index, HDITEMW* item, int button) {
  NMHEADERW nm{};
  nm.hdr.hwndFrom = h.hwnd;
  nm.hdr.idFrom = UINT_PTR(GetWindowLongPtrW(h.hwnd, GWLP_ID));
  nm.hdr.code = code;
  nm.iItem = index;
  nm.iButton = button;
  nm.pitem = item;
  return SendMessageW(GetParent(h.hwnd), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

bool ChangeWidth(HeaderState& h, int index, int width) {
  if (!Valid(h, index)) return false;
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = std::max(width, 0);
  if (NotifyParent(h, HDN_ITEMCHANGINGW, index, &item)) return false;
  h.items[size_t(index)].width = item.cxy;
  NotifyParent(h, HDN_ITEMCHANGEDW, index, &item);
  InvalidateRect(h.hwnd, nullptr, TRUE);
  return true;
}

bool HeaderItemMessage(HeaderState& h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  int index = int(wParam);
  switch (msg) {
    case HDM_GETITEMCOUNT: *r = LRESULT(h.items.size()); return true;
    case HDM_INSERTITEMW: *r = Insert(h, index, reinterpret_cast<const HDITEMW*>(lParam)); return true;
    case HDM_DELETEITEM:
      *r = Valid(h, index);
      if (*r) h.items.erase(h.items.begin() + index);
      InvalidateRect(h.hwnd, nullptr, TRUE);
      return true;
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lParam);
      *r = Valid(h, index) && out;
      if (*r) Fill(h.items[size_t(index)], out);
      return true;
    }
    case HDM_SETITEMW: *r = SetItem(h, index, reinterpret_cast<const HDITEMW*>(lParam)); return true;
    case HDM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      *r = Valid(h, index) && out;
      if (*r) *out = ItemRect(h, index);
      return true;
    }
    case HDM_LAYOUT: *r = Layout(h, reinterpret_cast<HDLAYOUT*>(lParam)); return true;
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      *r = info ? (info->iItem = HitTest(h, info->pt, &info->flags)) : -1;
      return true;
    }
    case HDM_SETIMAGELIST: {
      *r = reinterpret_cast<LRESULT>(h.images);
      h.images = reinterpret_cast<HIMAGELIST>(lParam);
      return true;
    }
    case HDM_GETIMAGELIST: *r = reinterpret_cast<LRESULT>(h.images); return true;
    case HDM_ORDERTOINDEX: *r = index; return true;
  }
  return false;
}

}  // namespace talix::comctl::header
