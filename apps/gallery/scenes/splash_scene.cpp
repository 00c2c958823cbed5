// Scene "splash": CQuorSplashScreen showing the suite emblem over a skinned window in the
// middle of the screen: blended over what lies behind it and cut to its shape. The splash
// is a start-up picture, not a laid-out window: it reads the same in both layouts.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"
#include "apps/gallery/scenes/snapshot_window.h"

#include "chrome/QuorSplashScreen.h"
#include "frame/ResHandler.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <talix/host_windows.h>

namespace talix::gallery {
namespace {

class SplashScene : public Scene {
 public:
  const char* Name() const override { return "splash"; }

  HWND Create(const Variant& variant) override {
    skin_.Load();
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT rect = ScaledRect(0, 0, 360, 200);
    OffsetRect(&rect, (desktop.right - rect.right) / 2, (desktop.bottom - rect.bottom) / 2);
    if (!backdrop_.Create(PanelClass(), nullptr, rect, u"Backdrop", 0, WS_POPUP | WS_VISIBLE,
                          LayoutExStyle(variant), nullptr))
      return nullptr;
    backdrop_.SetSkin(&skin_);
    UpdateWindow(backdrop_.m_hWnd);
    CResHandler* resources = talix::frame::ResourceHandler();
    splash_ = std::make_unique<CQuorSplashScreen>(resources ? resources->GetThemeModule() : nullptr,
                                                  IDB_SUITE_LOGO);
    if (!splash_->Show(0)) return nullptr;
    talix::host::PumpMessagesUntilIdle();
    return MakeSnapshotWindow(PhotographScreen(rect));
  }

  void Release() override {
    splash_.reset();
    if (backdrop_.m_hWnd) DestroyWindow(backdrop_.m_hWnd);
    skin_.Unload();
  }

 private:
  // A mark in the leading corner, so the backdrop shows the layout; the splash does not.
  PictureSkin skin_{{IDB_SUITE_LOGO_SMALL, IDS_COLOR_SELECTED_ITEM, 8, false}};
  CQuorWindowImpl<PictureSkin> backdrop_;
  std::unique_ptr<CQuorSplashScreen> splash_;
};

}  // namespace

std::unique_ptr<Scene> MakeSplashScene() { return std::make_unique<SplashScene>(); }

}  // namespace talix::gallery
