// The scroll bar values per window, and the documented functions that read and change them.
#include "platform/user/controls/scrollbar_store.h"

#include "platform/user/controls/scrollbar_frame.h"
#include "platform/user/window/window_object.h"

#include <array>
#include <mutex>
#include <unordered_map>

namespace talix::user::controls {
namespace {

struct Store {
  std::mutex mutex;
  std::unordered_map<HWND, std::array<ScrollBarState, 3>> bars;
};

Store& TheStore() {
  static auto* store = new Store;
  return *store;
}

void Forget(HWND hwnd) {
  std::lock_guard<std::mutex> lock(TheStore().mutex);
  TheStore().bars.erase(hwnd);
}

[[maybe_unused]] const bool g_observer = [] {
  AddWindowGoneObserver(Forget);
  return true;
}();

bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL; }

DWORD StyleBitOf(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// Shows or hides a frame bar by its style bit; the frame is recalculated.
bool ShowFrameBar(HWND hwnd, int bar, bool show) {
  DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  DWORD wanted = show ? (style | StyleBitOf(bar)) : (style & ~StyleBitOf(bar));
  if (wanted == style) return false;
  SetWindowLongW(hwnd, GWL_STYLE, LONG(wanted));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

// The bars of a window, made on first use: the frame bars start at the documented
// default range 0 to 100, a control's bar empty.
std::array<ScrollBarState, 3>& EntryLocked(HWND hwnd) {
  auto [it, made] = TheStore().bars.try_emplace(hwnd);
  if (made) it->second[SB_HORZ].values.max = it->second[SB_VERT].values.max = 100;
  return it->second;
}

ScrollValues Merge(ScrollValues v, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    v.min = info.nMin;
    v.max = info.nMax;
  }
  if (info.fMask & SIF_PAGE) v.page = info.nPage;
  if (info.fMask & SIF_POS) v.pos = info.nPos;
  return Normalized(v);
}

}  // namespace

ScrollBarState ScrollStateOf(HWND hwnd, int bar) {
  if (!ValidBar(bar)) return ScrollBarState{};
  std::lock_guard<std::mutex> lock(TheStore().mutex);
  auto it = TheStore().bars.find(hwnd);
  if (it != TheStore().bars.end()) return it->second[size_t(bar)];
  ScrollBarState fresh;
  if (bar != SB_CTL) fresh.values.max = 100;
  return fresh;
}

void SetScrollPress(HWND hwnd, int bar, ScrollPart pressed, bool tracking, int trackPos) {
  if (!ValidBar(bar)) return;
  {
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    ScrollBarState& s = EntryLocked(hwnd)[size_t(bar)];
    s.pressed = pressed;
    s.tracking = tracking;
    s.trackPos = trackPos;
  }
  RedrawScrollBar(hwnd, bar);
}

int SetScrollValues(HWND hwnd, int bar, const SCROLLINFO& info, bool redraw) {
  if (!ValidBar(bar) || !IsWindow(hwnd)) return 0;
  bool can;
  int pos;
  {
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    ScrollBarState& s = EntryLocked(hwnd)[size_t(bar)];
    s.values = Merge(s.values, info);
    can = CanScroll(s.values);
    pos = s.values.pos;
    if (info.fMask & SIF_DISABLENOSCROLL)
      s.disabledArrows = can ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
  }
  bool rangeChanged = (info.fMask & (SIF_RANGE | SIF_PAGE)) != 0;
  if (bar != SB_CTL && rangeChanged) {
    bool show = can || (info.fMask & SIF_DISABLENOSCROLL);
    if (ShowFrameBar(hwnd, bar, show)) return pos;  // the frame change repaints it
  }
  if (redraw) RedrawScrollBar(hwnd, bar);
  return pos;
}

BOOL EnableScrollArrows(HWND hwnd, int bar, UINT arrows) {
  if (!ValidBar(bar) || !IsWindow(hwnd)) return FALSE;
  {
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    ScrollBarState& s = EntryLocked(hwnd)[size_t(bar)];
    if (s.disabledArrows == (arrows & ESB_DISABLE_BOTH)) return FALSE;  // documented
    s.disabledArrows = arrows & ESB_DISABLE_BOTH;
  }
  RedrawScrollBar(hwnd, bar);
  return TRUE;
}

void RedrawScrollBar(HWND hwnd, int bar) {
  if (!IsWindowVisible(hwnd)) return;
  if (bar == SB_CTL) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  DrawFrameScrollBars(hwnd, bar);
}

}  // namespace talix::user::controls

using namespace talix::user::controls;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info) return 0;
  return SetScrollValues(hwnd, bar, *info, redraw != FALSE);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info || bar < SB_HORZ || bar > SB_CTL || !IsWindow(hwnd)) return FALSE;
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.values.min;
    info->nMax = s.values.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s.values.page;
  if (info->fMask & SIF_POS) info->nPos = s.values.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.tracking ? s.trackPos : s.values.pos;
  return (info->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (!IsWindow(hwnd)) return 0;
  int previous = ScrollStateOf(hwnd, bar).values.pos;
  SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollValues(hwnd, bar, info, redraw != FALSE);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (!IsWindow(hwnd)) return 0;
  return ScrollStateOf(hwnd, bar).values.pos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (!IsWindow(hwnd) || bar < SB_HORZ || bar > SB_CTL) return FALSE;
  SCROLLINFO info{sizeof(info), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  SetScrollValues(hwnd, bar, info, redraw != FALSE);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  if (!minPos || !maxPos || !IsWindow(hwnd)) return FALSE;
  ScrollBarState s = ScrollStateOf(hwnd, bar);
  *minPos = s.values.min;
  *maxPos = s.values.max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (wanted != style) {
    SetWindowLongW(hwnd, GWL_STYLE, LONG(wanted));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_BOTH) {
    BOOL h = EnableScrollArrows(hwnd, SB_HORZ, arrows);
    BOOL v = EnableScrollArrows(hwnd, SB_VERT, arrows);
    return h || v;
  }
  return EnableScrollArrows(hwnd, int(bar), arrows);
}
