// What the scenes share: the plain window class their skinned windows use, and rectangles
// and styles for the current variant.
#pragma once

#include "apps/gallery/scene.h"

#include <windows.h>

namespace talix::gallery {

// A class with no look of its own (registered on first use); skins paint everything.
const WCHAR* PanelClass();
// A class painted in the dialog face colour (COLOR_3DFACE), for scenes of native controls.
const WCHAR* FaceClass();
// Registers a class of the gallery's module with `proc`; returns `name`.
const WCHAR* RegisterSceneClass(const WCHAR* name, WNDPROC proc);

// (x, y, width, height) in unscaled pixels, scaled by the library's factors.
RECT ScaledRect(int x, int y, int width, int height);

// The scenes' text font: Liberation Sans of 13 unscaled pixels, scaled; the caller deletes it.
HFONT SceneTextFont();

// WS_EX_LAYOUTRTL for right-to-left variants (children inherit it).
DWORD LayoutExStyle(const Variant& variant);

// The scenes, one factory each.
std::unique_ptr<Scene> MakeWindowTreeScene();
std::unique_ptr<Scene> MakeStaticsScene();
std::unique_ptr<Scene> MakePushButtonScene();
std::unique_ptr<Scene> MakeCommonButtonScene();
std::unique_ptr<Scene> MakeTooltipScene();
std::unique_ptr<Scene> MakeTabScene();
std::unique_ptr<Scene> MakeNativeEditScene();
std::unique_ptr<Scene> MakeFrameWindowScene();
std::unique_ptr<Scene> MakeFrameDialogScene();
std::unique_ptr<Scene> MakeMenuBarScene();
std::unique_ptr<Scene> MakeCheckButtonsScene();
std::unique_ptr<Scene> MakeStepBarScene();
std::unique_ptr<Scene> MakeAnimatedStaticScene();
std::unique_ptr<Scene> MakeEditScene();
std::unique_ptr<Scene> MakeNativeComboScene();
std::unique_ptr<Scene> MakeListViewScene();
std::unique_ptr<Scene> MakeListBoxScene();
std::unique_ptr<Scene> MakeBarStaticScene();
std::unique_ptr<Scene> MakeProgressCopyScene();
std::vector<std::unique_ptr<Scene>> MakeMessageBoxScenes();
std::unique_ptr<Scene> MakePngAnimationScene();
std::unique_ptr<Scene> MakeSplashScene();
std::unique_ptr<Scene> MakeFaderScene();

}  // namespace talix::gallery
