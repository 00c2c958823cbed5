// ScrollDC, ScrollWindowEx and ScrollWindow: moving pixels already drawn and reporting
// (or invalidating) the part that the move uncovered.
//
// The moved pixels are those of the scroll rectangle (the whole area when null) that land
// inside the clip rectangle (the area when null); the uncovered part is the clip-bounded
// area less where the pixels landed. ScrollWindowEx also moves the window's pending
// update region with the pixels, and with SW_SCROLLCHILDREN the children the scroll
// rectangle holds (all of them when it is null).
#include <windows.h>

#include <algorithm>

namespace {

RECT Intersected(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

RECT Moved(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Copies the pixels and returns the uncovered part as a new region.
HRGN MovePixels(HDC hdc, int dx, int dy, const RECT& area, const RECT& bound) {
  RECT limit = Intersected(area, bound);
  RECT landed = Intersected(Moved(area, dx, dy), limit);
  if (!Empty(landed))
    BitBlt(hdc, landed.left, landed.top, landed.right - landed.left, landed.bottom - landed.top,
           hdc, landed.left - dx, landed.top - dy, SRCCOPY);
  HRGN uncovered = CreateRectRgnIndirect(&limit);
  HRGN covered = CreateRectRgnIndirect(&landed);
  CombineRgn(uncovered, uncovered, covered, RGN_DIFF);
  DeleteObject(covered);
  return uncovered;
}

// Hands the uncovered region to the caller's region and rectangle; returns its type.
int Report(HRGN uncovered, HRGN update, LPRECT updateRect) {
  RECT box{};
  int type = GetRgnBox(uncovered, &box);
  if (update) CombineRgn(update, uncovered, nullptr, RGN_COPY);
  if (updateRect) *updateRect = box;
  return type;
}

void ScrollChildren(HWND hwnd, int dx, int dy, const RECT* scroll) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    if (r.right < r.left) std::swap(r.left, r.right);  // mirrored parents
    if (scroll && Empty(Intersected(r, *scroll))) continue;
    SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Moves the window's pending update region along with the pixels.
void MovePendingUpdate(HWND hwnd, int dx, int dy, HRGN uncovered) {
  HRGN pending = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(hwnd, pending, FALSE) > NULLREGION) {
    OffsetRgn(pending, dx, dy);
    CombineRgn(uncovered, uncovered, pending, RGN_OR);
  }
  DeleteObject(pending);
}

}  // namespace

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
              LPRECT updateRect) {
  RECT all;
  if (!hdc || GetClipBox(hdc, &all) == ERROR) return FALSE;
  RECT area = scroll ? *scroll : all;
  HRGN uncovered = MovePixels(hdc, dx, dy, area, clip ? *clip : area);
  Report(uncovered, update, updateRect);
  DeleteObject(uncovered);
  return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   LPRECT updateRect, UINT flags) {
  RECT client;
  if (!GetClientRect(hwnd, &client)) return ERROR;
  RECT area = scroll ? *scroll : client;
  RECT bound = Intersected(clip ? *clip : area, client);
  HRGN uncovered;
  if (HDC hdc = IsWindowVisible(hwnd) ? GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS) : nullptr) {
    uncovered = MovePixels(hdc, dx, dy, area, bound);
    ReleaseDC(hwnd, hdc);
  } else {
    uncovered = CreateRectRgnIndirect(&bound);  // nothing drawn: all of it wants painting
  }
  MovePendingUpdate(hwnd, dx, dy, uncovered);
  if (flags & SW_SCROLLCHILDREN) ScrollChildren(hwnd, dx, dy, scroll);
  if (flags & SW_INVALIDATE) InvalidateRgn(hwnd, uncovered, (flags & SW_ERASE) != 0);
  int type = Report(uncovered, update, updateRect);
  DeleteObject(uncovered);
  return type;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}
