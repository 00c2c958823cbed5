// AnimateWindow. AW_BLEND steps the window's fade opacity (applied by the screen
// composer) from 0 to 255 or back, one step every kStepMs of the platform clock, so that
// a test on the virtual clock sees each step; the other effects only wait and then show or
// hide the window.
#include "platform/user/compose/screen_damage.h"
#include "platform/user/animate/window_fade.h"
#include "platform/user/window/window_object.h"

#include <win/animate.h>
#include <windows.h>

namespace talix::user {
namespace {

constexpr DWORD kStepMs = 10;

void SetFadeAlpha(HWND hwnd, BYTE alpha) {
  RECT changed{};
  {
    std::lock_guard<std::mutex> lock(UserLock());
    Window* window = WindowLocked(hwnd);
    if (!window) return;
    SetFadeAlphaLocked(hwnd, alpha);
    if (window->style & WS_VISIBLE) changed = window->rect;
  }
  DamageScreen(changed);
}

// Sets the opacity along the way from `from` to `to` at even steps over `time` ms.
void StepFade(HWND hwnd, DWORD time, BYTE from, BYTE to) {
  DWORD steps = time / kStepMs ? time / kStepMs : 1;
  ULONGLONG start = GetTickCount64();
  for (DWORD k = 1; k <= steps; ++k) {
    ULONGLONG due = start + ULONGLONG(time) * k / steps;
    ULONGLONG now = GetTickCount64();
    if (due > now) Sleep(static_cast<DWORD>(due - now));
    int alpha = from + (int(to) - int(from)) * int(k) / int(steps);
    SetFadeAlpha(hwnd, static_cast<BYTE>(alpha));
  }
}

void Show(HWND hwnd, DWORD flags) {
  ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL Blend(HWND hwnd, DWORD time, DWORD flags) {
  if (flags & AW_HIDE) {
    StepFade(hwnd, time, 255, 0);
    ShowWindow(hwnd, SW_HIDE);
  } else {
    SetFadeAlpha(hwnd, 0);
    Show(hwnd, flags);
    StepFade(hwnd, time, 0, 255);
  }
  SetFadeAlpha(hwnd, 255);
  return TRUE;
}

bool IsTopLevel(HWND hwnd) { return !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD); }

constexpr DWORD kDirections = AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE |
                              AW_VER_NEGATIVE;

}  // namespace
}  // namespace talix::user

BOOL AnimateWindow(HWND hWnd, DWORD dwTime, DWORD dwFlags) {
  using namespace talix::user;
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (GetWindowThreadProcessId(hWnd, nullptr) != GetCurrentThreadId()) {
    SetLastError(ERROR_SUCCESS);  // as documented: the call fails without an error code
    return FALSE;
  }
  bool visible = (GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
  bool hide = (dwFlags & AW_HIDE) != 0;
  bool blend = (dwFlags & AW_BLEND) != 0;
  if (visible != hide || (blend && !IsTopLevel(hWnd)) ||
      (!blend && !(dwFlags & AW_CENTER) && !(dwFlags & kDirections))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (blend) return Blend(hWnd, dwTime, dwFlags);
  Sleep(dwTime);
  if (hide) ShowWindow(hWnd, SW_HIDE);
  else Show(hWnd, dwFlags);
  return TRUE;
}
