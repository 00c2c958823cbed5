// Scene "fader": a skinned window half way through CQuorWindowFader's fade-in over another
// skinned window. The fade runs on the virtual clock; a driver thread advances it step by
// step and photographs the screen when the opacity has reached 130 of 255.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"
#include "apps/gallery/scenes/snapshot_window.h"

#include "chrome/QuorWindowFader.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <talix/host_clock.h>

#include <atomic>
#include <thread>

namespace talix::gallery {
namespace {

using SkinnedWindow = CQuorWindowImpl<PictureSkin>;

constexpr BYTE kPhotographedAlpha = 130;  // the fifth of ten steps of 26

BYTE AlphaOf(HWND hwnd) {
  BYTE alpha = 0;
  return GetLayeredWindowAttributes(hwnd, nullptr, &alpha, nullptr) ? alpha : 0;
}

class FaderScene : public Scene {
 public:
  const char* Name() const override { return "fader"; }

  HWND Create(const Variant& variant) override {
    back_.Load();
    front_.Load();
    RECT backRect = ScaledRect(0, 0, 360, 220);
    if (!backdrop_.Create(PanelClass(), nullptr, backRect, u"Backdrop", 0, WS_POPUP | WS_VISIBLE,
                          LayoutExStyle(variant), nullptr))
      return nullptr;
    backdrop_.SetSkin(&back_);
    UpdateWindow(backdrop_.m_hWnd);
    RECT frontRect = ScaledRect(130, 50, 200, 130);
    if (variant.rightToLeft) OffsetRect(&frontRect, backRect.right - frontRect.right - frontRect.left, 0);
    if (!faded_.Create(PanelClass(), nullptr, frontRect, u"Faded", 0, WS_POPUP,
                       LayoutExStyle(variant), nullptr))
      return nullptr;
    faded_.SetSkin(&front_);
    talix::host::CapturedImage photo = FadeAndPhotograph(backRect);
    return photo.width ? MakeSnapshotWindow(photo) : nullptr;
  }

  void Release() override {
    if (faded_.m_hWnd) DestroyWindow(faded_.m_hWnd);
    if (backdrop_.m_hWnd) DestroyWindow(backdrop_.m_hWnd);
    back_.Unload();
    front_.Unload();
  }

 private:
  talix::host::CapturedImage FadeAndPhotograph(const RECT& area) {
    talix::host::CapturedImage photo;
    std::atomic<bool> done{false};
    HWND target = faded_.m_hWnd;
    talix::host::UseVirtualClock(true);
    std::thread driver([&] {
      while (!done) {
        if (talix::host::PendingClockWaits() == 0) {
          std::this_thread::yield();
          continue;
        }
        if (!photo.width && AlphaOf(target) == kPhotographedAlpha) photo = PhotographScreen(area);
        talix::host::AdvanceClock(20);
      }
    });
    CQuorWindowFader().FadeIn(target, 200);
    done = true;
    driver.join();
    talix::host::UseVirtualClock(false);
    return photo;
  }

  PictureSkin back_{{IDB_SUITE_LOGO, IDS_COLOR_SELECTED_ITEM, 12, false}};
  PictureSkin front_{{IDB_COMMON_BUTTON_LARGE_HOT, 0, 0, true}};
  SkinnedWindow backdrop_;
  SkinnedWindow faded_;
};

}  // namespace

std::unique_ptr<Scene> MakeFaderScene() { return std::make_unique<FaderScene>(); }

}  // namespace talix::gallery
