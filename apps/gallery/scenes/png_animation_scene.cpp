// Scene "png-animation": three successive frames of the progress animation, each drawn
// by CPNGAnimation's frame step into a skinned window, one row per frame. Frames are
// copied unmirrored: in a right-to-left window they move to the mirrored place.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"
#include "apps/gallery/scenes/snapshot_window.h"

#include "frame/QuorLib.h"
#include "frame/ResHandler.h"
#include "image/NBitmapUtil.h"
#include "image/PNGAnimation.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <talix/host_windows.h>

#include <memory>

namespace talix::gallery {
namespace {

constexpr int kFrames = IDB_PROGRESS_ANIM_LAST - IDB_PROGRESS_ANIM_FIRST + 1;

class PngAnimationScene : public Scene {
 public:
  const char* Name() const override { return "png-animation"; }

  HWND Create(const Variant& variant) override {
    skin_.Load();
    RECT rect = ScaledRect(0, 0, 240, 130);
    if (!window_.Create(PanelClass(), nullptr, rect, u"Animation", 0, WS_POPUP | WS_VISIBLE,
                        LayoutExStyle(variant), nullptr))
      return nullptr;
    window_.SetSkin(&skin_);
    UpdateWindow(window_.m_hWnd);
    talix::host::PumpMessagesUntilIdle();
    if (!LoadFrames()) return nullptr;
    HDC memoryDc = CreateCompatibleDC(nullptr);
    for (int row = 0; row < 3; ++row) DrawRow(row, memoryDc);
    DeleteDC(memoryDc);
    talix::host::CapturedImage photo;
    talix::host::CaptureWindow(window_.m_hWnd, &photo);
    return MakeSnapshotWindow(photo);
  }

  void Release() override {
    if (window_.m_hWnd) DestroyWindow(window_.m_hWnd);
    store_.reset();
    skin_.Unload();
  }

 private:
  bool LoadFrames() {
    CResHandler* resources = talix::frame::ResourceHandler();
    HINSTANCE theme = resources ? resources->GetThemeModule() : nullptr;
    store_ = std::make_unique<CNBitmapUtil>();
    for (int i = 0; i < kFrames; ++i)
      if (!store_->NLoadBitmap(theme, IDB_PROGRESS_ANIM_FIRST + i, CNBitmapUtil::BT_IMAGE, i))
        return false;
    return true;
  }

  // Row `row` shows frame row + 1: the frame after the startup frame `row`.
  void DrawRow(int row, HDC memoryDc) {
    CPNGAnimation animation;
    animation.SetAnimationMembers(kFrames, 100, FALSE);
    for (int i = 0; i < kFrames; ++i)
      animation.SetBitmapHandles(i, store_->GetBitmapHandle(CNBitmapUtil::BT_IMAGE, i));
    RECT at = ScaledRect(20, 20 + 34 * row, 0, 0);
    animation.SetAnimationCoordinates(POINT{at.left, at.top});
    animation.SetDestinationWindow(&window_.m_hWnd);
    animation.SetStartupFrame(row);
    animation.DrawNextFrame(window_.m_hWnd, memoryDc);
  }

  PictureSkin skin_{{0, IDS_COLOR_ITEM_BACKGROUND, 0, false}};
  CQuorWindowImpl<PictureSkin> window_;
  std::unique_ptr<CNBitmapUtil> store_;
};

}  // namespace

std::unique_ptr<Scene> MakePngAnimationScene() { return std::make_unique<PngAnimationScene>(); }

}  // namespace talix::gallery
