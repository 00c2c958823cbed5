#include "platform/user/controls/scrollbar_track.h"

#include "platform/user/controls/scrollbar_frame.h"
#include "platform/user/controls/scrollbar_store.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

constexpr const char16_t* kTrackerClass = u"TalixScrollTracker";
constexpr UINT_PTR kRepeatTimer = 1;

struct Tracking {
  HWND owner;
  int bar;
  ScrollPart part;
  int grab = 0;  // for the thumb: the press's offset from the thumb's start
  int trackPos = 0;
};

Tracking* TrackingOf(HWND tracker) {
  return reinterpret_cast<Tracking*>(GetWindowLongPtrW(tracker, GWLP_USERDATA));
}

void Notify(const Tracking& t, WORD code, int pos) {
  bool vertical = t.bar == SB_VERT ||
                  (t.bar == SB_CTL && (GetWindowLongW(t.owner, GWL_STYLE) & SBS_VERT));
  UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  WPARAM wParam = MAKEWPARAM(code, WORD(pos));
  if (t.bar == SB_CTL)
    SendMessageW(GetParent(t.owner), msg, wParam, reinterpret_cast<LPARAM>(t.owner));
  else
    SendMessageW(t.owner, msg, wParam, 0);
}

WORD CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::FirstArrow: return SB_LINEUP;
    case ScrollPart::SecondArrow: return SB_LINEDOWN;
    case ScrollPart::FirstTrack: return SB_PAGEUP;
    case ScrollPart::SecondTrack: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The bar's layout now, and the offset of the cursor along it.
bool Measure(const Tracking& t, POINT pt, ScrollLayout* layout, int* offset, BarPlace* place) {
  if (!PlaceOfBar(t.owner, t.bar, place)) return false;
  RECT local{0, 0, place->screen.right - place->screen.left,
             place->screen.bottom - place->screen.top};
  *layout = LayoutOf(LookOfBar(t.owner, t.bar, local, place->vertical));
  *offset = place->OffsetOf(pt);
  return true;
}

// The part under the cursor, None when it is off the bar.
ScrollPart PartUnderCursor(const Tracking& t) {
  POINT pt;
  GetCursorPos(&pt);
  ScrollLayout layout;
  int offset;
  BarPlace place;
  if (!Measure(t, pt, &layout, &offset, &place)) return ScrollPart::None;
  RECT r = place.screen;
  if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) return ScrollPart::None;
  return PartAt(layout, offset);
}

void Repeat(HWND tracker, Tracking& t) {
  bool over = PartUnderCursor(t) == t.part;
  SetScrollPress(t.owner, t.bar, over ? t.part : ScrollPart::None, false, 0);
  if (over) Notify(t, CodeOf(t.part), 0);
  SetTimer(tracker, kRepeatTimer, kScrollRepeatInterval, nullptr);
}

void DragThumb(Tracking& t) {
  POINT pt;
  GetCursorPos(&pt);
  ScrollLayout layout;
  int offset;
  BarPlace place;
  if (!Measure(t, pt, &layout, &offset, &place)) return;
  int pos = PosForThumb(layout, ScrollStateOf(t.owner, t.bar).values, offset - t.grab);
  if (pos == t.trackPos) return;
  t.trackPos = pos;
  SetScrollPress(t.owner, t.bar, ScrollPart::Thumb, true, pos);
  Notify(t, SB_THUMBTRACK, pos);
}

void Finish(HWND tracker, Tracking& t) {
  KillTimer(tracker, kRepeatTimer);
  SetScrollPress(t.owner, t.bar, ScrollPart::None, false, 0);
  if (t.part == ScrollPart::Thumb) Notify(t, SB_THUMBPOSITION, t.trackPos);
  Notify(t, SB_ENDSCROLL, 0);
}

LRESULT CALLBACK TrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Tracking* t = TrackingOf(hwnd);
  switch (msg) {
    case WM_TIMER:
      if (t && wParam == kRepeatTimer) Repeat(hwnd, *t);
      return 0;
    case WM_MOUSEMOVE:
      if (t && t->part == ScrollPart::Thumb) DragThumb(*t);
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();  // WM_CAPTURECHANGED ends the tracking
      return 0;
    case WM_CAPTURECHANGED:
      if (t) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        Finish(hwnd, *t);
        delete t;
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_NCDESTROY:
      delete t;
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool RegisterTracker() {
  WNDCLASSEXW wc{};
  if (GetClassInfoExW(nullptr, kTrackerClass, &wc)) return true;
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = TrackerProc;
  wc.lpszClassName = kTrackerClass;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

bool TrackScrollBar(HWND hwnd, int bar, POINT pt) {
  Tracking t{hwnd, bar, ScrollPart::None};
  ScrollLayout layout;
  int offset;
  BarPlace place;
  if (!IsWindowEnabled(hwnd) || !Measure(t, pt, &layout, &offset, &place)) return false;
  t.part = PartAt(layout, offset);
  UINT disabled = ScrollStateOf(hwnd, bar).disabledArrows;
  if (t.part == ScrollPart::None || (t.part == ScrollPart::FirstArrow && (disabled & ESB_DISABLE_LTUP)) ||
      (t.part == ScrollPart::SecondArrow && (disabled & ESB_DISABLE_RTDN)))
    return false;
  if (!RegisterTracker()) return false;
  HWND tracker = CreateWindowExW(0, kTrackerClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 nullptr, nullptr);
  if (!tracker) return false;
  auto* held = new Tracking(t);
  SetWindowLongPtrW(tracker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(held));
  if (t.part == ScrollPart::Thumb) {
    held->grab = offset - layout.thumbStart;
    held->trackPos = ScrollStateOf(hwnd, bar).values.pos;
    SetScrollPress(hwnd, bar, ScrollPart::Thumb, true, held->trackPos);
  } else {
    SetScrollPress(hwnd, bar, t.part, false, 0);
    Notify(*held, CodeOf(t.part), 0);
    SetTimer(tracker, kRepeatTimer, kScrollRepeatDelay, nullptr);
  }
  SetCapture(tracker);
  return true;
}

}  // namespace talix::user::controls
