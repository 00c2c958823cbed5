#include "platform/user/controls/scrollbar_frame.h"

#include "platform/user/controls/scrollbar_store.h"
#include "platform/user/window/window_object.h"

namespace talix::user::controls {
namespace {

bool BarOnLeft(DWORD exStyle) { return (exStyle & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL)) != 0; }

int VertWidth() { return GetSystemMetrics(SM_CXVSCROLL); }
int HorzHeight() { return GetSystemMetrics(SM_CYHSCROLL); }

// The bars' rectangles beside a client rectangle (same coordinates).
struct FrameBars {
  RECT vert{}, horz{}, corner{};
};

FrameBars BarsBeside(DWORD exStyle, const RECT& client) {
  FrameBars b;
  int w = VertWidth(), h = HorzHeight();
  bool left = BarOnLeft(exStyle);
  b.vert = left ? RECT{client.left - w, client.top, client.left, client.bottom}
                : RECT{client.right, client.top, client.right + w, client.bottom};
  b.horz = RECT{client.left, client.bottom, client.right, client.bottom + h};
  b.corner = RECT{b.vert.left, client.bottom, b.vert.right, client.bottom + h};
  return b;
}

bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

struct FrameFacts {
  DWORD style = 0, exStyle = 0;
  RECT client{};       // relative to the window's top-left, physical
  RECT clientScreen{};
  int width = 0;
};

bool FactsOf(HWND hwnd, FrameFacts* f) {
  std::lock_guard<std::mutex> lock(UserLock());
  Window* window = WindowLocked(hwnd);
  if (!window) return false;
  *f = FrameFacts{window->style, window->exStyle, window->client, ClientScreenRectLocked(*window),
                  window->rect.right - window->rect.left};
  return true;
}

// A physical rectangle of the window in the coordinates of its (maybe mirrored) window DC.
RECT InWindowDc(const FrameFacts& f, RECT r) {
  if (!(f.exStyle & WS_EX_LAYOUTRTL)) return r;
  return RECT{f.width - r.right, r.top, f.width - r.left, r.bottom};
}

void DrawInto(HWND hwnd, HDC hdc, const FrameFacts& f, int bar) {
  FrameBars b = BarsBeside(f.exStyle, f.client);
  bool vert = f.style & WS_VSCROLL, horz = f.style & WS_HSCROLL;
  if (vert && (bar == SB_VERT || bar == SB_BOTH))
    DrawScrollBar(hdc, LookOfBar(hwnd, SB_VERT, InWindowDc(f, b.vert), true));
  if (horz && (bar == SB_HORZ || bar == SB_BOTH))
    DrawScrollBar(hdc, LookOfBar(hwnd, SB_HORZ, InWindowDc(f, b.horz), false));
  if (vert && horz && bar == SB_BOTH) {
    RECT corner = InWindowDc(f, b.corner);
    FillRect(hdc, &corner, GetSysColorBrush(COLOR_3DFACE));
  }
}

}  // namespace

void ReserveFrameScrollBars(DWORD style, DWORD exStyle, RECT* client) {
  if (style & WS_VSCROLL) {
    if (BarOnLeft(exStyle))
      client->left = std::min(client->right, client->left + VertWidth());
    else
      client->right = std::max(client->left, client->right - VertWidth());
  }
  if (style & WS_HSCROLL) client->bottom = std::max(client->top, client->bottom - HorzHeight());
}

LRESULT FrameScrollBarHit(DWORD style, DWORD exStyle, const RECT& client, POINT pt) {
  FrameBars b = BarsBeside(exStyle, client);
  if ((style & WS_VSCROLL) && Inside(b.vert, pt)) return HTVSCROLL;
  if ((style & WS_HSCROLL) && Inside(b.horz, pt)) return HTHSCROLL;
  return HTNOWHERE;
}

bool PlaceOfBar(HWND hwnd, int bar, BarPlace* place) {
  FrameFacts f;
  if (!FactsOf(hwnd, &f)) return false;
  if (bar == SB_CTL) {
    place->screen = f.clientScreen;
    place->vertical = (f.style & SBS_VERT) != 0;
    place->mirrored = !place->vertical && (f.exStyle & WS_EX_LAYOUTRTL);
    return true;
  }
  DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (!(f.style & bit)) return false;
  FrameBars b = BarsBeside(f.exStyle, f.clientScreen);
  place->vertical = bar == SB_VERT;
  place->screen = place->vertical ? b.vert : b.horz;
  place->mirrored = !place->vertical && (f.exStyle & WS_EX_LAYOUTRTL);
  return true;
}

ScrollBarLook LookOfBar(HWND hwnd, int bar, const RECT& rect, bool vertical) {
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  ScrollBarLook look;
  look.rect = rect;
  look.vertical = vertical;
  look.values = s.values;
  look.thumbPos = s.tracking ? s.trackPos : s.values.pos;
  look.disabledArrows = s.disabledArrows;
  look.enabled = IsWindowEnabled(hwnd) != FALSE;
  look.pressed = s.pressed;
  return look;
}

void DrawFrameScrollBars(HWND hwnd, int bar, HDC hdc) {
  FrameFacts f;
  if (!FactsOf(hwnd, &f) || !(f.style & (WS_VSCROLL | WS_HSCROLL))) return;
  if (hdc) {
    DrawInto(hwnd, hdc, f, bar);
    return;
  }
  HDC own = GetWindowDC(hwnd);
  if (!own) return;
  DrawInto(hwnd, own, f, bar);
  ReleaseDC(hwnd, own);
}

}  // namespace talix::user::controls
