#include "chrome/QuorSplashScreen.h"

#include "image/NBitmapUtil.h"

#include <win/animate.h>

namespace {

HINSTANCE HostInstance() { return GetModuleHandleW(nullptr); }

// Fully transparent mask pixels (white, within 1 per channel) are cut out of the window.
constexpr unsigned long kTransparentMask = 0xFFFFFF;
constexpr unsigned long kMaskTolerance = 0x010101;

}  // namespace

CQuorSplashScreen::CQuorSplashScreen(HINSTANCE module, UINT bitmapId) {
  if (!module) module = HostInstance();
  RegisterWndClass();
  LoadBitmapW(module, bitmapId);
}

CQuorSplashScreen::~CQuorSplashScreen() {
  if (m_pBitmapUtil) m_pBitmapUtil->Clear();
  m_pBitmapUtil.reset();
  if (m_hSplashWnd) DestroyWindow(m_hSplashWnd);
  if (m_hInvisibleWnd) DestroyWindow(m_hInvisibleWnd);
  UnregisterClassW(kSplashClass, HostInstance());
  UnregisterClassW(kOwnerClass, HostInstance());
}

int CQuorSplashScreen::RegisterWndClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_CLASSDC;
  wc.hInstance = HostInstance();
  wc.lpfnWndProc = SplashScreenProc;
  wc.lpszClassName = kSplashClass;
  ATOM splash = RegisterClassExW(&wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kOwnerClass;
  ATOM owner = RegisterClassExW(&wc);
  // Both atoms must be non-zero; a bitwise AND of two atoms says nothing about that.
  return splash != 0 && owner != 0;
}

int CQuorSplashScreen::LoadBitmapW(HINSTANCE module, UINT bitmapId) {
  if (!m_pBitmapUtil) m_pBitmapUtil = std::make_unique<CNBitmapUtil>();
  return m_pBitmapUtil->NLoadBitmap(module, static_cast<int>(bitmapId),
                                    CNBitmapUtil::BT_IMAGE, 0) != nullptr;
}

RECT CQuorSplashScreen::CentredRect() {
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  int width = m_pBitmapUtil->GetBitmapWidth(CNBitmapUtil::BT_IMAGE);
  int height = m_pBitmapUtil->GetBitmapHeight(CNBitmapUtil::BT_IMAGE);
  int x = (desktop.right - width - desktop.left) / 2;
  int y = (desktop.bottom - height - desktop.top) / 2;
  return RECT{x, y, x + width, y + height};
}

int CQuorSplashScreen::CreateSplashWindow() {
  if (!m_pBitmapUtil) return 0;
  RECT at = CentredRect();
  int width = at.right - at.left, height = at.bottom - at.top;
  m_hInvisibleWnd = CreateWindowExW(WS_EX_TOPMOST, kOwnerClass, nullptr, WS_POPUP, at.left,
                                    at.top, width, height, nullptr, nullptr, HostInstance(),
                                    nullptr);
  if (!m_hInvisibleWnd) return 0;
  m_hSplashWnd = CreateWindowExW(WS_EX_TOPMOST, kSplashClass, nullptr, WS_POPUP, at.left,
                                 at.top, width, height, m_hInvisibleWnd, nullptr,
                                 HostInstance(), this);
  if (!m_hSplashWnd) return 0;
  AlphablendBitmaps();
  return 1;
}

int CQuorSplashScreen::AlphablendBitmaps() {
  RECT at = CentredRect();
  m_pBitmapUtil->GetBackgroundStatic(GetDesktopWindow(), at.left, at.top, at.right - at.left,
                                     at.bottom - at.top, 0, 0);
  m_pBitmapUtil->AlphaBlendBitmaps(2, 0, 0);
  return m_pBitmapUtil->GetBitmapHandle(CNBitmapUtil::BT_BLENDED, 0) != nullptr;
}

int CQuorSplashScreen::SetRegion(BOOL redraw) {
  HRGN region = nullptr;
  if (m_pBitmapUtil->GetBitmapHandle(CNBitmapUtil::BT_ALPHA, 0))
    region = m_pBitmapUtil->BitmapToRegion(CNBitmapUtil::BT_ALPHA, 0, kTransparentMask,
                                           kMaskTolerance);
  return SetWindowRgn(m_hSplashWnd, region, redraw) != 0;
}

int CQuorSplashScreen::Show(UINT time) {
  if (!m_pBitmapUtil) m_pBitmapUtil = std::make_unique<CNBitmapUtil>();
  if (m_hInvisibleWnd || m_hSplashWnd || !CreateSplashWindow()) return 0;
  BOOL faded = AnimateWindow(m_hSplashWnd, time, AW_BLEND);
  return SetRegion(FALSE) && faded;
}

int CQuorSplashScreen::Hide(UINT time) {
  if (!m_hInvisibleWnd || !m_hSplashWnd) return 0;
  SetWindowRgn(m_hSplashWnd, nullptr, FALSE);
  AlphablendBitmaps();  // the desktop behind may have changed
  AnimateWindow(m_hSplashWnd, time, AW_BLEND | AW_HIDE);
  ShowWindow(m_hSplashWnd, SW_HIDE);
  return 0;
}

void CQuorSplashScreen::DrawPicture(HDC dc) {
  HBITMAP picture = m_pBitmapUtil->GetBitmapHandle(CNBitmapUtil::BT_BLENDED, 0);
  if (!picture) picture = m_pBitmapUtil->GetBitmapHandle(CNBitmapUtil::BT_IMAGE, 0);
  if (!picture) return;
  HDC memoryDc = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memoryDc, picture);
  BitBlt(dc, 0, 0, m_pBitmapUtil->GetBitmapWidth(CNBitmapUtil::BT_IMAGE),
         m_pBitmapUtil->GetBitmapHeight(CNBitmapUtil::BT_IMAGE), memoryDc, 0, 0, SRCCOPY);
  SelectObject(memoryDc, previous);
  DeleteDC(memoryDc);
}

LRESULT CQuorSplashScreen::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hSplashWnd, &ps);
  if (m_pBitmapUtil && dc) DrawPicture(dc);
  EndPaint(m_hSplashWnd, &ps);
  return 0;
}

LRESULT CQuorSplashScreen::OnEraseBkGnd(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  if (m_pBitmapUtil && dc) DrawPicture(dc);
  return 1;
}

LRESULT CALLBACK CQuorSplashScreen::SplashScreenProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                     LPARAM lParam) {
  if (msg == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (create && create->lpCreateParams) SetPropW(hwnd, kObjectProperty, create->lpCreateParams);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto* splash = static_cast<CQuorSplashScreen*>(GetPropW(hwnd, kObjectProperty));
  if (msg == WM_NCDESTROY) RemovePropW(hwnd, kObjectProperty);
  if (!splash || splash->m_hSplashWnd != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_PAINT) return splash->OnPaint(wParam, lParam);
  if (msg == WM_ERASEBKGND) return splash->OnEraseBkGnd(wParam, lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
