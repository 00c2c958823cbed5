#include "filedlg/FileDialogState.h"

#include "filedlg/PhonePaths.h"
#include "frame/LibraryExports.h"
#include "frame/ResHandler.h"

#include <algorithm>

namespace talix::filedlg {
namespace {

constexpr WCHAR kResourceErrorText[] = u"TALIX is unable to load the resources.\nPlease reinstall Kelvane.";
constexpr WCHAR kResourceErrorTitle[] = u"TALIX";
constexpr const WCHAR* kDataLayerKeys[] = {u"SOFTWARE\\Kelvane\\DataLayer", u"SOFTWARE\\Tavrin\\DataLayer"};

bool g_desktopMirrored = false;

bool ReadDesktopMirrored() {
  HWND desktop = FindWindowW(u"Progman", nullptr);
  return desktop && (GetWindowLongW(desktop, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

bool ResourceModulesLoad() {
  CResHandler* handler = frame::ResourceHandler();
  return handler && handler->GetThemeModule() && handler->GetLanguageModule();
}

// "Root" (REG_SZ, up to 520 bytes) of one key; the value is terminated even when it was
// stored without a terminator.
bool ReadRoot(const WCHAR* keyName, std::u16string* root) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  WCHAR value[MAX_PATH + 1] = {};
  DWORD type = 0, bytes = MAX_PATH * sizeof(WCHAR);
  LONG status = RegQueryValueExW(key, u"Root", nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return false;
  value[std::min<DWORD>(bytes / sizeof(WCHAR), MAX_PATH)] = 0;
  *root = value;
  return true;
}

}  // namespace

bool PrepareFileDialog() {
  if (!DataLayerRootFolder().empty()) return true;
  g_desktopMirrored = ReadDesktopMirrored();
  if (!ResourceModulesLoad()) {
    MessageBoxW(nullptr, kResourceErrorText, kResourceErrorTitle, MB_ICONERROR);
    return false;
  }
  std::u16string root;
  for (const WCHAR* key : kDataLayerKeys)
    if (ReadRoot(key, &root)) break;
  frame::DataLayerRoot() = root;
  return true;
}

const std::u16string& DataLayerRootFolder() { return frame::DataLayerRoot(); }
bool IsDesktopMirrored() { return g_desktopMirrored; }

void ResetFileDialogState() {
  frame::DataLayerRoot().clear();
  g_desktopMirrored = false;
  ResetTempMirrorRoot();
}

}  // namespace talix::filedlg
