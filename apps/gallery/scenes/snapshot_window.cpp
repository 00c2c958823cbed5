#include "apps/gallery/scenes/snapshot_window.h"

#include "apps/gallery/scenes/scene_support.h"

namespace talix::gallery {
namespace {

using talix::host::CapturedImage;

LRESULT CALLBACK SnapshotProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* image = reinterpret_cast<CapturedImage*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_PAINT && image) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = image->width;
    bi.bmiHeader.biHeight = -image->height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    SetDIBitsToDevice(dc, 0, 0, DWORD(image->width), DWORD(image->height), 0, 0, 0,
                      UINT(image->height), image->pixels.data(), &bi, DIB_RGB_COLORS);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete image;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const WCHAR* SnapshotClass() {
  static const WCHAR* name = RegisterSceneClass(u"TalixGallerySnapshot", SnapshotProc);
  return name;
}

}  // namespace

HWND MakeSnapshotWindow(const CapturedImage& image) {
  HWND window = CreateWindowExW(0, SnapshotClass(), u"", WS_POPUP, 0, 0, image.width,
                                image.height, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  if (window) SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(new CapturedImage(image)));
  return window;
}

CapturedImage PhotographScreen(const RECT& rect) {
  CapturedImage image;
  talix::host::ComposeScreen();
  talix::host::CaptureScreenRect(rect, &image);
  return image;
}

}  // namespace talix::gallery
