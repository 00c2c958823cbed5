// Scenes "frame-window" and "frame-dialog": the drawn window frame.
//
// frame-window: three application frames side by side on a desk, each a frame with a
// view taken over by CQuorWindowBackgroundCtrl (icon, title, minimize, maximize and close,
// body, footer, cut corners): the active look with the menu-bar band shown (room for the
// menu bar), the inactive look, and a frame maximized by its own button (restore picture)
// filling its part of the desk.
// frame-dialog: a dialog that is its own view, close button only, active look.
//
// The gallery's windows are never the foreground window, so the active look is held by a
// skin whose inactive caption colour is the active one.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "chrome/QuorWindowBackground.h"
#include "frame/QuorLib.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorCommonButton.h"
#include "skin/QuorWindowImpl.h"

#include <array>
#include <memory>

namespace talix::gallery {
namespace {

using Ctrl = CQuorWindowBackgroundCtrl;

// The Dark theme's frame colours.
CQuorWindowBackgroundSkinDef DarkFrame(bool held, bool menuBar) {
  CQuorWindowBackgroundSkinDef def{menuBar ? TRUE : FALSE, 0xFF000000, 0xFF2C2C2C, 0xFF161616,
                                   0xFF0E0E0E, 0xFF1A1A1A, 0xFF868686, 0xFF1E1E1E, 0xFF000000,
                                   0xFF868686, RGB(205, 205, 205)};
  if (held) def.m_clrCaptionInactive = def.m_clrCaptionActive;
  return def;
}

constexpr DWORD kWindowFlags = Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE |
                               Ctrl::CAPTION_MAXIMIZE | Ctrl::CAPTION_APPICON |
                               Ctrl::CAPTION_SETMASK;

// A frame, its view and the control drawing them, on a part of the desk.
struct FramePart {
  CQuorWindowImpl<PictureSkin> part;
  Ctrl background;
};

class FrameWindowScene : public Scene {
 public:
  const char* Name() const override { return "frame-window"; }

  HWND Create(const Variant& variant) override {
    deskSkin_.Load();
    skins_[0] = std::make_unique<CQuorWindowBackgroundSkin>();
    skins_[0]->SetSkinDef(DarkFrame(true, true));
    skins_[1] = std::make_unique<CQuorWindowBackgroundSkin>();
    skins_[1]->SetSkinDef(DarkFrame(false, false));
    skins_[2] = std::make_unique<CQuorWindowBackgroundSkin>();
    skins_[2]->SetSkinDef(DarkFrame(false, false));
    RECT main = ScaledRect(0, 0, 3 * kPart + 4 * kGap, kPartHeight + 2 * kGap);
    if (!desk_.Create(PanelClass(), nullptr, main, u"Frames", 0, WS_POPUP | WS_CLIPCHILDREN,
                      LayoutExStyle(variant), nullptr))
      return nullptr;
    desk_.SetSkin(&deskSkin_);
    const char16_t* titles[] = {u"Phone contacts", u"Inactive window", u"Maximized window"};
    for (int i = 0; i < 3; ++i) MakeFrame(i, titles[i]);
    // The third frame is maximized by its own button: it fills its part of the desk.
    if (parts_[2]->background.m_hWnd)
      SendMessageW(parts_[2]->background.m_hWnd, WM_COMMAND,
                   MAKEWPARAM(IDC_CAPTION_MAXIMIZE, BN_CLICKED), 0);
    return desk_.m_hWnd;
  }

  void Release() override {
    for (auto& part : parts_) part.reset();
    for (auto& skin : skins_) skin.reset();
    deskSkin_.Unload();
  }

 private:
  static constexpr int kPart = 300, kPartHeight = 220, kGap = 12;

  void MakeFrame(int index, const char16_t* title) {
    parts_[index] = std::make_unique<FramePart>();
    FramePart& p = *parts_[index];
    RECT area = ScaledRect(kGap + index * (kPart + kGap), kGap, kPart, kPartHeight);
    if (!p.part.Create(PanelClass(), desk_.m_hWnd, area, u"", 0, WS_CHILD | WS_VISIBLE, 0,
                       nullptr))
      return;
    p.part.SetSkin(&deskSkin_);
    // Smaller than its part, so that maximizing shows.
    const int inset = index == 2 ? 16 : 0;
    HWND frame = CreateWindowExW(0, PanelClass(), title, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 inset, inset, area.right - area.left - 2 * inset,
                                 area.bottom - area.top - 2 * inset, p.part.m_hWnd, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    RECT client{};
    GetClientRect(frame, &client);
    HWND view = CreateWindowExW(0, PanelClass(), u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                client.bottom, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc));
    p.background.SetSkin(skins_[index].get());
    CAPTIONAPPICONDATA icon{0, CQuorLib::GetResourceInstance(), IDB_RECIPIENT_CAPTION_ICON};
    p.background.SubclassWindow(view, frame, &icon, kWindowFlags);
  }

  // The frame keeps its view filling it.
  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE)
      if (HWND view = GetWindow(hwnd, GW_CHILD))
        SetWindowPos(view, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  PictureSkin deskSkin_{PictureSkinDef{0, IDS_COLOR_CHOSEN_TEXT, 0, false}};
  CQuorWindowImpl<PictureSkin> desk_;
  std::array<std::unique_ptr<FramePart>, 3> parts_;
  std::array<std::unique_ptr<CQuorWindowBackgroundSkin>, 3> skins_;
};

class FrameDialogScene : public Scene {
 public:
  const char* Name() const override { return "frame-dialog"; }

  HWND Create(const Variant& variant) override {
    skin_ = std::make_unique<CQuorWindowBackgroundSkin>();
    skin_->SetSkinDef(DarkFrame(true, false));
    RECT main = ScaledRect(0, 0, 320, 200);
    dialog_ = CreateWindowExW(LayoutExStyle(variant), PanelClass(), u"Connect the phone",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, main.left, main.top,
                              main.right - main.left, main.bottom - main.top, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!dialog_) return nullptr;
    background_ = std::make_unique<Ctrl>();
    background_->SetSkin(skin_.get());
    background_->SubclassWindow(dialog_, dialog_, nullptr,
                                Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_ISDIALOG | Ctrl::CAPTION_SETMASK);
    // The OK button in the middle of the body.
    ok_ = std::make_unique<CQuorCommonButtonCtrl>();
    RECT at{0, 0, 0, 0};
    if (ok_->Create(dialog_, at, IDOK, WS_CHILD | WS_VISIBLE, 0, COMMON_BUTTON_MEDIUM)) {
      ok_->SetButtonIcon(IDB_ICON_OK, IDB_ICON_OK_DISABLED);
      RECT client{}, button{};
      GetClientRect(dialog_, &client);
      GetClientRect(ok_->m_hWnd, &button);
      SetWindowPos(ok_->m_hWnd, nullptr, (client.right - button.right) / 2,
                   (client.bottom - button.bottom) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return dialog_;
  }

  void Release() override {
    ok_.reset();
    background_.reset();
    skin_.reset();
    dialog_ = nullptr;
  }

 private:
  HWND dialog_ = nullptr;
  std::unique_ptr<CQuorWindowBackgroundSkin> skin_;
  std::unique_ptr<Ctrl> background_;
  std::unique_ptr<CQuorCommonButtonCtrl> ok_;
};

}  // namespace

std::unique_ptr<Scene> MakeFrameWindowScene() { return std::make_unique<FrameWindowScene>(); }
std::unique_ptr<Scene> MakeFrameDialogScene() { return std::make_unique<FrameDialogScene>(); }

}  // namespace talix::gallery
