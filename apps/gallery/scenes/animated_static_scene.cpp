// Scene "animated-static": three animated statics playing the theme's progress frames,
// stopped at frames 0, 1 and 2, over a panel picture that shows through their transparent
// parts.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "controls/QuorAniStaticCtrl.h"
#include "resources/theme/theme_ids.h"
#include "skin/ThemeInstanceScope.h"
#include "skin/QuorWindowImpl.h"

#include <array>

namespace talix::gallery {
namespace {

class AnimatedStaticScene : public Scene {
 public:
  const char* Name() const override { return "animated-static"; }

  HWND Create(const Variant& variant) override {
    panelSkin_.Load();
    {
      ThemeInstanceScope theme;
      frames_.SetSkinDef({IDB_PROGRESS_ANIM_FIRST, IDB_PROGRESS_ANIM_LAST, 100});
      frames_.Load();
    }
    RECT main = ScaledRect(0, 0, 168, 24 + 34 * int(statics_.size()));
    if (!panel_.Create(PanelClass(), nullptr, main, u"Animated static", 0, WS_POPUP,
                       LayoutExStyle(variant), nullptr))
      return nullptr;
    panel_.SetSkin(&panelSkin_);
    for (size_t i = 0; i < statics_.size(); ++i) AddStatic(statics_[i], int(i));
    return panel_.m_hWnd;
  }

  void Release() override {
    frames_.Unload();
    panelSkin_.Unload();
  }

 private:
  // A static showing frame `frame`: started, stepped on by hand and stopped, so the
  // picture does not depend on the clock.
  void AddStatic(CQuorAniStaticCtrl& control, int frame) {
    RECT rect = ScaledRect(16, 16 + 34 * frame, 136, 24);
    control.SetSkin(&frames_);
    if (!control.Create(panel_.m_hWnd, rect, 0, WS_CHILD | WS_VISIBLE, 0)) return;
    control.StartAnimation();
    for (int i = 0; i < frame; ++i)
      SendMessageW(control.m_hWnd, WM_TIMER, QUOR_ANISTATIC_TIMER, 0);
    control.StopAnimation();
  }

  PictureSkin panelSkin_{PictureSkinDef{IDB_PANEL_CENTRE, IDS_COLOR_ITEM_BACKGROUND, 0, true}};
  CQuorWindowImpl<PictureSkin> panel_;
  CQuorAniStaticSkin frames_;
  std::array<CQuorAniStaticCtrl, 3> statics_;
};

}  // namespace

std::unique_ptr<Scene> MakeAnimatedStaticScene() {
  return std::make_unique<AnimatedStaticScene>();
}

}  // namespace talix::gallery
