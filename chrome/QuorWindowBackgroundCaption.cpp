// The frame's side of CQuorWindowBackgroundCtrl: CustomCaptionProc, the corner masks and
// the system menu.
#include "chrome/QuorWindowBackground.h"

#include "chrome/QuorWindowBackgroundProps.h"
#include "frame/LibraryExports.h"

#include <win/nccalc.h>

namespace {

LRESULT CallOriginal(WNDPROC original, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(original, hwnd, msg, wParam, lParam);
}

// The frame was destroyed: its own procedure goes back when nothing was put over
// CustomCaptionProc since. Otherwise (a dialog, whose view procedure sits on top) the
// chain stays and the original procedure stays known until WM_NCDESTROY has passed
// through, so that the dialog's own procedure still sees it.
LRESULT OnFrameDestroy(WNDPROC original, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const auto own = reinterpret_cast<LONG_PTR>(&CQuorWindowBackgroundCtrl::CustomCaptionProc);
  if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == own) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(hwnd, kOrgWinprocProp);
  }
  RemovePropW(hwnd, kIsDialogProp);
  RemovePropW(hwnd, kViewProp);
  return CallOriginal(original, hwnd, msg, wParam, lParam);
}

// The text goes to the frame's own procedure and then to the view, unless the view is
// the frame itself (a dialog), which would send the message to itself for ever.
LRESULT OnFrameSetText(WNDPROC original, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallOriginal(original, hwnd, msg, wParam, lParam);
  HWND view = static_cast<HWND>(GetPropW(hwnd, kViewProp));
  if (view && view != hwnd && IsWindow(view)) SendMessageW(view, msg, wParam, lParam);
  return result;
}

// HTCLIENT in the top rows of the client area is the caption.
LRESULT OnFrameHitTest(WNDPROC original, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = CallOriginal(original, hwnd, msg, wParam, lParam);
  if (hit != HTCLIENT) return hit;
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(hwnd, &point);
  return point.y <= CQuorWindowBackgroundSkin::CaptionHeight() ? HTCAPTION : hit;
}

// The region of (0, 0, right, bottom) less the single pixels at `corners`, moved by
// (x, y), becomes the window's region.
int CutCorners(HWND hwnd, const RECT& rect, int x, int y, bool bottomToo) {
  if (!hwnd || !IsWindow(hwnd) || !TALIX_GetCommonSKX()) return 0;
  HRGN region = CreateRectRgn(0, 0, rect.right, rect.bottom);
  if (!region) return 0;
  const POINT corners[] = {{0, 0}, {rect.right - 1, 0}, {rect.right - 1, rect.bottom - 1},
                           {0, rect.bottom - 1}};
  for (int i = 0; i < (bottomToo ? 4 : 2); ++i) {
    HRGN pixel = CreateRectRgn(corners[i].x, corners[i].y, corners[i].x + 1, corners[i].y + 1);
    CombineRgn(region, region, pixel, RGN_DIFF);
    DeleteObject(pixel);
  }
  OffsetRgn(region, x, y);
  if (!SetWindowRgn(hwnd, region, FALSE)) {
    DeleteObject(region);
    return 0;
  }
  return 1;
}

}  // namespace

LRESULT CALLBACK CQuorWindowBackgroundCtrl::CustomCaptionProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                             LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOrgWinprocProp));
  if (!original) return 0;
  switch (msg) {
    case WM_DESTROY: return OnFrameDestroy(original, hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
      RemovePropW(hwnd, kOrgWinprocProp);
      return CallOriginal(original, hwnd, msg, wParam, lParam);
    case WM_SETTEXT: return OnFrameSetText(original, hwnd, msg, wParam, lParam);
    // No non-client area; the whole window is drawn again after a size change.
    case WM_NCCALCSIZE: return wParam ? WVR_REDRAW : 0;
    case WM_NCHITTEST: return OnFrameHitTest(original, hwnd, msg, wParam, lParam);
    case WM_NCACTIVATE: {
      // The caption's colour follows activation; the native frame is not drawn.
      HWND view = static_cast<HWND>(GetPropW(hwnd, kViewProp));
      if (view) SendMessageW(view, UWM_INVALIDATEBACKBUFFER, 0, 0);
      return TRUE;
    }
    case WM_NCRBUTTONDOWN: TrackSystemMenu(hwnd); return 0;
    default: return CallOriginal(original, hwnd, msg, wParam, lParam);
  }
}

int CQuorWindowBackgroundCtrl::SetWindowMask(HWND hwnd, RECT rect, int x, int y, int) {
  return CutCorners(hwnd, rect, x, y, true);
}

int CQuorWindowBackgroundCtrl::SetWindowMaskTop(HWND hwnd, RECT rect, int x, int y, int) {
  return CutCorners(hwnd, rect, x, y, false);
}

// The frame's own system menu (not the active window's: another window may be active,
// or none), at the cursor; the chosen command goes to the frame.
void CQuorWindowBackgroundCtrl::TrackSystemMenu(HWND frame) {
  HMENU menu = GetSystemMenu(frame, FALSE);
  if (!menu) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const UINT command = UINT(TrackPopupMenu(menu, TPM_RETURNCMD, cursor.x, cursor.y, 0, frame, nullptr));
  if (command) SendMessageW(frame, WM_SYSCOMMAND, command, 0);
}
