#include "chrome/QuorWindowFader.h"

namespace {

constexpr UINT kStepMs = 20;

// When the foreground window is another window lying over this one, this one is
// repainted at each step, so what the other window covered is not left stale.
void RepaintUnderForeground(HWND hwnd, const RECT& rect) {
  HWND foreground = GetForegroundWindow();
  if (!foreground || foreground == hwnd) return;
  RECT other, overlap;
  if (GetWindowRect(foreground, &other) && IntersectRect(&overlap, &other, &rect))
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

CQuorWindowFader::CQuorWindowFader() : m_bLayeredWindows(IsWin2000XP()) {}

CQuorWindowFader::~CQuorWindowFader() = default;

BOOL CQuorWindowFader::IsWin2000XP() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExW(&version)) return FALSE;
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 4;
}

void CQuorWindowFader::SetWindowToLayered(HWND hwnd) {
  if (!m_bLayeredWindows) return;
  LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
  if (!(exStyle & WS_EX_LAYERED)) SetWindowLongW(hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
}

void CQuorWindowFader::FadeIn(HWND hwnd, UINT duration) {
  SetWindowToLayered(hwnd);
  Fade(hwnd, kIn, duration);
}

void CQuorWindowFader::FadeOut(HWND hwnd, UINT duration) {
  SetWindowToLayered(hwnd);
  Fade(hwnd, kOut, duration);
}

void CQuorWindowFader::FadeInOut(HWND hwnd, UINT pause, UINT inDuration, UINT outDuration) {
  FadeIn(hwnd, inDuration);
  Sleep(pause);
  FadeOut(hwnd, outDuration);
}

void CQuorWindowFader::FadeOutIn(HWND hwnd, UINT pause, UINT inDuration, UINT outDuration) {
  FadeOut(hwnd, outDuration);
  Sleep(pause);
  FadeIn(hwnd, inDuration);
}

void CQuorWindowFader::Fade(HWND hwnd, UINT direction, UINT duration) {
  UINT steps = duration / kStepMs ? duration / kStepMs : 1;
  int delta = static_cast<int>(255.0 / steps + 1);
  UINT stepTime = duration / steps;
  if (m_bLayeredWindows) FadeLayered(hwnd, direction, steps, delta, stepTime);
  else FadeWithoutLayers(hwnd, direction, duration);
}

void CQuorWindowFader::FadeLayered(HWND hwnd, UINT direction, UINT steps, int delta,
                                   UINT stepTime) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  ShowWindow(hwnd, SW_SHOW);
  int alpha = direction == kIn ? 0 : 255;
  for (UINT step = 0; step < steps; ++step) {
    DWORD begun = GetTickCount();
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    int wait = static_cast<int>(begun + stepTime - GetTickCount());
    RepaintUnderForeground(hwnd, rect);
    SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
    UpdateWindow(hwnd);
    if (direction == kIn && alpha < 255) alpha += delta;
    if (direction == kOut && alpha > 0) alpha -= delta;
    if (wait >= 1 && wait <= 999) Sleep(static_cast<DWORD>(wait));
  }
  if (direction != kIn && direction != kOut) return;
  SetLayeredWindowAttributes(hwnd, 0, direction == kIn ? 255 : 0, LWA_ALPHA);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

void CQuorWindowFader::FadeWithoutLayers(HWND hwnd, UINT direction, UINT duration) {
  if (direction == kIn) {
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    Sleep(duration);
    UpdateWindow(hwnd);
  } else if (direction == kOut) {
    UpdateWindow(hwnd);
    Sleep(duration);
    ShowWindow(hwnd, SW_HIDE);
  }
}
