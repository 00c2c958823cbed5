// Layout (dialog units of the 96-DPI system font, scaled by the screen's DPI): the
// animation at the top left, three lines of text under it, the bar, and Cancel at the
// bottom right. Everything but the button is painted by the window itself.
#include "platform/shell/progress_window.h"

#include <win/shlobj.h>

#include <algorithm>

namespace talix::shell {
namespace {

constexpr int kWidth = 360, kHeight = 170;
constexpr int kMargin = 10, kLineHeight = 16, kBarHeight = 14, kButtonWidth = 75, kButtonHeight = 23;
constexpr UINT_PTR kAnimationTimer = 1;

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Rounded to nearest, as the dialog units of the system font scale.
// The GUI font grown with the screen's DPI, like the rest of the dialog.
HFONT ScaledGuiFont(int dpi) {
  LOGFONTW font{};
  if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font)) return nullptr;
  font.lfHeight = (font.lfHeight * dpi + (font.lfHeight < 0 ? -48 : 48)) / 96;
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

int Scaled(const ProgressState& state, int value) { return (value * state.dpi + 48) / 96; }

ProgressState* StateOf(HWND window) {
  return reinterpret_cast<ProgressState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int AnimationHeight(const ProgressState& state) {
  return state.animation.frames.empty() ? 0 : Scaled(state, state.animation.height);
}

RECT LineRect(const RECT& client, const ProgressState& state, int line) {
  int margin = Scaled(state, kMargin);
  int top = margin + AnimationHeight(state) + Scaled(state, 6) + line * Scaled(state, kLineHeight);
  return RECT{margin, top, client.right - margin, top + Scaled(state, kLineHeight)};
}

RECT BarRect(const RECT& client, const ProgressState& state) {
  RECT line = LineRect(client, state, 3);
  int margin = Scaled(state, kMargin), top = line.top + Scaled(state, 4);
  return RECT{margin, top, client.right - margin, top + Scaled(state, kBarHeight)};
}

RECT AnimationRect(const ProgressState& state) {
  int margin = Scaled(state, kMargin);
  return RECT{margin, margin, margin + Scaled(state, state.animation.width), margin + AnimationHeight(state)};
}

void PaintBar(HDC dc, const RECT& bar, ULONGLONG completed, ULONGLONG total) {
  FrameRect(dc, &bar, GetSysColorBrush(COLOR_BTNSHADOW));
  RECT inside{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1};
  FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
  if (total == 0 || inside.right <= inside.left) return;
  ULONGLONG span = ULONGLONG(inside.right - inside.left);
  ULONGLONG done = std::min(completed, total);
  // In 128 bits, so totals near 2^64 cannot overflow.
  ULONGLONG filled = static_cast<ULONGLONG>(static_cast<unsigned __int128>(done) * span / total);
  inside.right = inside.left + LONG(std::min(filled, span));
  FillRect(dc, &inside, GetSysColorBrush(COLOR_HIGHLIGHT));
}

void Paint(HWND window, ProgressState* state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  std::lock_guard<std::mutex> lock(state->mutex);
  const AviFrames& animation = state->animation;
  if (!animation.frames.empty()) {
    const uint8_t* pixels = animation.frames[state->frame % animation.frames.size()];
    RECT area = AnimationRect(*state);
    StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, animation.width,
                  animation.height, pixels, animation.Info(), DIB_RGB_COLORS, SRCCOPY);
  }
  HGDIOBJ oldFont = SelectObject(dc, state->font ? state->font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int line = 0; line < 3; ++line) {
    const std::u16string& text = state->cancelled && line == 2 && !state->cancelMessage.empty()
                                     ? state->cancelMessage : state->lines[line];
    RECT rect = LineRect(client, *state, line);
    UINT ellipsis = state->compact[line] ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS;
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | ellipsis);
  }
  SelectObject(dc, oldFont);
  if (state->showBar) PaintBar(dc, BarRect(client, *state), state->completed, state->total);
  EndPaint(window, &paint);
}

void Cancel(HWND window, ProgressState* state) {
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->cancelled = true;
  }
  EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
  InvalidateRect(window, nullptr, FALSE);
}

void OnStateChanged(HWND window, ProgressState* state) {
  std::u16string title;
  bool animate = false;
  unsigned period = 100;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    title = state->title;
    animate = state->animation.frames.size() > 1 && !state->paused;
    period = state->animation.frameMilliseconds;
  }
  SetWindowTextW(window, title.c_str());
  if (animate) SetTimer(window, kAnimationTimer, period, nullptr);
  else KillTimer(window, kAnimationTimer);
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK ProgressWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ProgressState* state = StateOf(window);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (state) Paint(window, state);
      return 0;
    case kProgressStateChanged:
      if (state) OnStateChanged(window, state);
      return 0;
    case WM_TIMER:
      if (state && wParam == kAnimationTimer) {
        std::lock_guard<std::mutex> lock(state->mutex);
        ++state->frame;
        RECT area = AnimationRect(*state);
        InvalidateRect(window, &area, FALSE);
      }
      return 0;
    case WM_COMMAND:
      if (state && LOWORD(wParam) == IDCANCEL) Cancel(window, state);
      return 0;
    case WM_NCDESTROY:
      if (state && state->font) {
        DeleteObject(state->font);
        state->font = nullptr;
      }
      break;
    case WM_CLOSE:
      if (state) Cancel(window, state);
      return 0;  // the caller ends the dialog
    case WM_KEYDOWN:
      if (state && wParam == VK_ESCAPE) Cancel(window, state);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

const WCHAR* ProgressWindowClass() {
  static const WCHAR* name = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = ProgressWindowProc;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = u"TalixProgressDialog";
    RegisterClassExW(&type);
    return u"TalixProgressDialog";
  }();
  return name;
}

HWND CreateProgressWindow(ProgressState* state, HWND owner, DWORD flags) {
  DWORD exStyle = WS_EX_DLGMODALFRAME;
  if (owner && (GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)) exStyle |= WS_EX_LAYOUTRTL;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (!(flags & PROGDLG_NOMINIMIZE)) style |= WS_MINIMIZEBOX;
  state->dpi = ScreenDpi();
  RECT frame{0, 0, Scaled(*state, kWidth), Scaled(*state, kHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner) GetWindowRect(owner, &area);
  int x = area.left + (area.right - area.left - width) / 2, y = area.top + (area.bottom - area.top - height) / 2;
  HWND window = CreateWindowExW(exStyle, ProgressWindowClass(), u"", style, x, y, width, height, owner, nullptr,
                                nullptr, state);
  if (!window) return nullptr;
  state->font = ScaledGuiFont(state->dpi);  // deleted with the window (WM_NCDESTROY)
  RECT client;
  GetClientRect(window, &client);
  int margin = Scaled(*state, kMargin), buttonWidth = Scaled(*state, kButtonWidth);
  int buttonHeight = Scaled(*state, kButtonHeight);
  HWND cancel = CreateWindowExW(0, u"Button", u"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                client.right - margin - buttonWidth, client.bottom - margin - buttonHeight,
                                buttonWidth, buttonHeight, window, reinterpret_cast<HMENU>(IDCANCEL), nullptr,
                                nullptr);
  HGDIOBJ font = state->font ? state->font : GetStockObject(DEFAULT_GUI_FONT);
  SendMessageW(cancel, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!(flags & PROGDLG_NOCANCEL)) return window;
  ShowWindow(cancel, SW_HIDE);
  return window;
}

}  // namespace talix::shell
