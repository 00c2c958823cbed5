// Scene "menu-open": a window with a skinned menu bar whose first popup is open, showing
// a shortcut, the default item under the cursor, a separator, a checked item, two radio
// items, a grayed item and a submenu. The popup is a window of its own that lives only
// while its menu loop runs, so the scene opens it for real, captures the screen under
// the window from inside the loop and shows that picture.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "chrome/QuorMenuBarCtrl.h"
#include "resources/theme/theme_ids.h"

#include <talix/host_capture.h>
#include <talix/host_modal.h>
#include <talix/host_windows.h>

#include <memory>

namespace talix::gallery {
namespace {

HMENU MakeMenu() {
  HMENU recent = CreatePopupMenu();
  AppendMenuW(recent, MF_STRING, 110, u"report.txt");
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 101, u"&New\tCtrl+N");
  AppendMenuW(file, MF_STRING, 102, u"&Open...\tCtrl+O");
  SetMenuDefaultItem(file, 102, FALSE);
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING | MF_CHECKED, 103, u"&Word wrap");
  AppendMenuW(file, MF_STRING | MFT_RADIOCHECK, 104, u"Align &left");
  AppendMenuW(file, MF_STRING | MFT_RADIOCHECK | MF_CHECKED, 105, u"Align &right");
  AppendMenuW(file, MF_STRING | MF_GRAYED, 106, u"&Print");
  AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"Recent &files");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, 107, u"E&xit");
  HMENU edit = CreatePopupMenu();
  AppendMenuW(edit, MF_STRING, 201, u"&Undo\tCtrl+Z");
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, 301, u"&About");
  HMENU menu = CreateMenu();
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), u"&Edit");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(help), u"&Help");
  return menu;
}

class MenuBarScene : public Scene {
 public:
  const char* Name() const override { return "menu-open"; }

  HWND Create(const Variant& variant) override {
    skin_.Load();
    RECT area = ScaledRect(0, 0, 360, 260);
    CQuorWindowImpl<PictureSkin> live;
    if (!live.Create(PanelClass(), nullptr, area, u"Menu", 0, WS_POPUP, LayoutExStyle(variant),
                     nullptr))
      return nullptr;
    live.SetSkin(&skin_);
    menu_ = MakeMenu();
    auto bar = std::make_unique<CQuorMenuBarCtrl>();
    if (bar->Create(menu_, live.m_hWnd, POINT{0, 0}, nullptr))
      CaptureWithPopupOpen(live.m_hWnd, *bar);
    DestroyWindow(live.m_hWnd);
    talix::host::PumpMessagesUntilIdle();
    if (!picture_) return nullptr;
    HWND shown = CreateWindowExW(0, PictureClass(), u"Menu", WS_POPUP, area.left, area.top,
                                 area.right - area.left, area.bottom - area.top, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    if (shown) SetWindowLongPtrW(shown, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return shown;
  }

  void Release() override {
    if (picture_) DeleteObject(picture_);
    picture_ = nullptr;
    if (menu_) DestroyMenu(menu_);
    menu_ = nullptr;
    skin_.Unload();
  }

 private:
  // Opens the first popup as Alt+F would, highlights its default item and keeps the
  // screen as it is then; the window stands at the screen's origin.
  void CaptureWithPopupOpen(HWND window, CQuorMenuBarCtrl& bar) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    talix::host::PumpMessagesUntilIdle();
    talix::host::SetModalIdleCallback([this](const talix::host::ModalIdle& idle) {
      if (idle.kind != talix::host::ModalLoopKind::PopupMenu) return;
      if (idle.idleCount <= 2) {
        // Straight to the menu loop: the scene's window is not the active one.
        PostMessageW(idle.window, WM_KEYDOWN, VK_DOWN, 0);
        return;
      }
      talix::host::ComposeScreen();
      picture_ = talix::host::CaptureScreenBitmap();
      EndMenu();
    });
    SendMessageW(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(0, 1), 0);
    talix::host::PumpMessagesUntilIdle();
    talix::host::SetModalIdleCallback(nullptr);
  }

  static const WCHAR* PictureClass() {
    static const WCHAR* name = [] {
      static const WCHAR className[] = u"TalixGalleryMenuScene";
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = PictureProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = className;
      RegisterClassExW(&wc);
      return className;
    }();
    return name;
  }

  static LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* scene = reinterpret_cast<MenuBarScene*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg != WM_PAINT || !scene || !scene->picture_)
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, scene->picture_);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    EndPaint(hwnd, &ps);
    return 0;
  }

  PictureSkin skin_{PictureSkinDef{IDB_PANEL_CENTRE, 0, 0, true}};
  HMENU menu_ = nullptr;
  HBITMAP picture_ = nullptr;
};

}  // namespace

std::unique_ptr<Scene> MakeMenuBarScene() { return std::make_unique<MenuBarScene>(); }

}  // namespace talix::gallery
