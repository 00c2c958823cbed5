#include "apps/gallery/scenes/scene_support.h"

#include "frame/QuorLib.h"

#include <cmath>

namespace talix::gallery {
namespace {


int Scale(int value, double factor) { return int(std::lround(value * factor)); }

}  // namespace

const WCHAR* RegisterSceneClass(const WCHAR* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  RegisterClassExW(&wc);
  return name;
}

const WCHAR* PanelClass() {
  static const WCHAR* name = RegisterSceneClass(u"TalixGalleryPanel", DefWindowProcW);
  return name;
}

const WCHAR* FaceClass() {
  static const WCHAR* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.lpszClassName = u"TalixGalleryFace";
    RegisterClassExW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

RECT ScaledRect(int x, int y, int width, int height) {
  const double sx = CQuorLib::GetScaleX(), sy = CQuorLib::GetScaleY();
  const int left = Scale(x, sx), top = Scale(y, sy);
  return RECT{left, top, left + Scale(width, sx), top + Scale(height, sy)};
}

HFONT SceneTextFont() {
  return CreateFontW(-Scale(13, CQuorLib::GetScaleY()), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH, u"Liberation Sans");
}

DWORD LayoutExStyle(const Variant& variant) { return variant.rightToLeft ? WS_EX_LAYOUTRTL : 0; }

std::vector<std::unique_ptr<Scene>> MakeAllScenes() {
  std::vector<std::unique_ptr<Scene>> scenes;
  scenes.push_back(MakeWindowTreeScene());
  scenes.push_back(MakeStaticsScene());
  scenes.push_back(MakePushButtonScene());
  scenes.push_back(MakeCommonButtonScene());
  scenes.push_back(MakeTooltipScene());
  scenes.push_back(MakeTabScene());
  scenes.push_back(MakeNativeEditScene());
  scenes.push_back(MakeFrameWindowScene());
  scenes.push_back(MakeFrameDialogScene());
  scenes.push_back(MakeMenuBarScene());
  scenes.push_back(MakeCheckButtonsScene());
  scenes.push_back(MakeStepBarScene());
  scenes.push_back(MakeAnimatedStaticScene());
  scenes.push_back(MakeEditScene());
  scenes.push_back(MakeNativeComboScene());
  scenes.push_back(MakeListViewScene());
  scenes.push_back(MakeListBoxScene());
  scenes.push_back(MakeBarStaticScene());
  scenes.push_back(MakeProgressCopyScene());
  for (auto& scene : MakeMessageBoxScenes()) scenes.push_back(std::move(scene));
  scenes.push_back(MakePngAnimationScene());
  scenes.push_back(MakeSplashScene());
  scenes.push_back(MakeFaderScene());
  return scenes;
}

}  // namespace talix::gallery
