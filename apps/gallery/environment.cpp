#include "apps/gallery/environment.h"

#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"

#include <talix/host_registry.h>
#include <talix/host_screen.h>

#include <filesystem>

namespace talix::gallery {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// The screens the suite's applications meet: the system font cell grows with the DPI, and
// CQuorLib::Init derives its scale factors from both.
struct ScreenScale {
  int dpi;
  int systemFontWidth;
  int systemFontHeight;
};

ScreenScale ScreenScaleFor(int scalePercent) {
  switch (scalePercent) {
    case 125: return {120, 8, 20};
    case 200: return {192, 14, 32};
    default: return {96, 7, 16};
  }
}

}  // namespace

bool SetUpEnvironment(std::string* error) {
  const std::filesystem::path reg = ExecutableFolder() / "demo.reg";
  const std::string problem = talix::host::LoadRegistryFile(reg.string());
  if (!problem.empty()) {
    *error = problem;
    return false;
  }
  CQuorLib::Init(GetModuleHandleW(nullptr), TALIX_GetCommonSKX());
  if (!CQuorLib::GetResourceInstance()) {
    *error = "the theme module (Resource/TALIX_Dark.skx beside the library) was not found";
    return false;
  }
  return true;
}

void ApplyVariant(const Variant& variant) {
  talix::host::ScreenParams screen = talix::host::GetScreenParams();
  const ScreenScale scale = ScreenScaleFor(variant.scalePercent);
  screen.dpi = scale.dpi;
  screen.systemFontWidth = scale.systemFontWidth;
  screen.systemFontHeight = scale.systemFontHeight;
  screen.workArea = RECT{};  // recomputed from the screen size
  talix::host::SetScreenParams(screen);
  CQuorLib::Init(CQuorLib::GetInstance(), CQuorLib::GetResourceInstance());
  CQuorLib::SetAutoScale(variant.scalePercent != 100);
  CQuorLib::SetLayout(variant.rightToLeft ? LAYOUT_RTL : 0);
}

void TearDownEnvironment() { TALIX_Finalize(); }

}  // namespace talix::gallery
