// Scene "check-buttons": skinned check boxes (top row) and radio buttons (bottom row) in
// their six looks, in state order: unchecked disabled, normal and under the mouse, then
// checked disabled, normal and under the mouse.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "controls/QuorCheckButtonCtrl.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <array>

namespace talix::gallery {
namespace {

// A check button held in one look, for the picture.
class StillCheck : public CQuorCheckButtonCtrl {
 public:
  void Hold(int look) {
    const bool checked = look >= CHECK_STATE_CHECKED_DISABLED;
    const int kind = look % 3;  // 0 disabled, 1 normal, 2 under the mouse
    m_lStateFlags = checked ? BST_CHECKED : 0;
    m_bHot = kind == 2;
    EnableWindow(m_hWnd, kind != 0);
  }
  // Gives the pictures back once the window has gone.
  void DropSkin() {
    delete m_pSkin;
    m_pSkin = nullptr;
  }
};

constexpr int kColumn = 110;
constexpr std::array<int, 2> kRowTop = {20, 60};
constexpr std::array<DWORD, 2> kRowType = {BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON};
constexpr std::array<const char16_t*, 2> kRowText = {u"Check", u"Radio"};

class CheckButtonsScene : public Scene {
 public:
  const char* Name() const override { return "check-buttons"; }

  HWND Create(const Variant& variant) override {
    panelSkin_.Load();
    RECT main = ScaledRect(0, 0, 16 + kCheckButtonStateCount * kColumn, 100);
    if (!panel_.Create(PanelClass(), nullptr, main, u"Check buttons", 0, WS_POPUP,
                       LayoutExStyle(variant), nullptr))
      return nullptr;
    panel_.SetSkin(&panelSkin_);
    for (size_t row = 0; row < kRowTop.size(); ++row)
      for (int look = 0; look < kCheckButtonStateCount; ++look)
        AddCheck(checks_[row * kCheckButtonStateCount + size_t(look)], row, look);
    return panel_.m_hWnd;
  }

  void Release() override {
    for (auto& check : checks_) check.DropSkin();
    panelSkin_.Unload();
  }

 private:
  void AddCheck(StillCheck& check, size_t row, int look) {
    const RECT rect = ScaledRect(16 + look * kColumn, kRowTop[row], 100, 24);
    HWND hwnd = CreateWindowExW(0, u"Button", kRowText[row],
                                WS_CHILD | WS_VISIBLE | kRowType[row], rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, panel_.m_hWnd,
                                nullptr, nullptr, nullptr);
    if (!hwnd || !check.SubclassWindow(hwnd)) return;
    check.Hold(look);
  }

  PictureSkin panelSkin_{PictureSkinDef{0, IDS_COLOR_ITEM_BACKGROUND, 0, false}};
  CQuorWindowImpl<PictureSkin> panel_;
  std::array<StillCheck, 2 * kCheckButtonStateCount> checks_;
};

}  // namespace

std::unique_ptr<Scene> MakeCheckButtonsScene() { return std::make_unique<CheckButtonsScene>(); }

}  // namespace talix::gallery
