// Scene "step-bar": the step bar with the theme's pieces at the first, a middle and the
// last of four steps, one bar under the other.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "controls/QuorStepBarCtrl.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <array>

namespace talix::gallery {
namespace {

constexpr int kSteps = 4;
constexpr std::array<int, 3> kShownStep = {1, 2, kSteps};

class StepBarScene : public Scene {
 public:
  const char* Name() const override { return "step-bar"; }

  HWND Create(const Variant& variant) override {
    panelSkin_.Load();
    RECT main = ScaledRect(0, 0, 272, 24 + 30 * int(kShownStep.size()));
    if (!panel_.Create(PanelClass(), nullptr, main, u"Step bar", 0, WS_POPUP,
                       LayoutExStyle(variant), nullptr))
      return nullptr;
    panel_.SetSkin(&panelSkin_);
    for (size_t i = 0; i < kShownStep.size(); ++i) AddBar(bars_[i], int(i), kShownStep[i]);
    return panel_.m_hWnd;
  }

  void Release() override {
    for (auto& bar : bars_) bar.SetSkin(nullptr);  // gives the theme pieces back
    panelSkin_.Unload();
  }

 private:
  void AddBar(CQuorStepBarCtrl& bar, int row, int step) {
    RECT rect = ScaledRect(16, 20 + 30 * row, 1, 1);
    if (!bar.Create(panel_.m_hWnd, rect, 0, WS_CHILD | WS_VISIBLE, 0)) return;
    bar.SetButtonSkin();
    bar.SizeToContent();
    bar.SetNumberOfSteps(kSteps);
    while (bar.GetCurrentStep() > 0) bar.PreviousStep();  // from an earlier variant
    for (int i = 0; i < step; ++i) bar.NextStep();
  }

  PictureSkin panelSkin_{PictureSkinDef{0, IDS_COLOR_ITEM_BACKGROUND, 0, false}};
  CQuorWindowImpl<PictureSkin> panel_;
  std::array<CQuorStepBarCtrl, 3> bars_;
};

}  // namespace

std::unique_ptr<Scene> MakeStepBarScene() { return std::make_unique<StepBarScene>(); }

}  // namespace talix::gallery
