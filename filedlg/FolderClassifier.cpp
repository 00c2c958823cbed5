// CFD_GetFolderType: the phone tests first, then the data layer's folder descriptions.
#include "filedlg/FileDialogState.h"
#include "filedlg/FolderDescription.h"
#include "filedlg/FolderType.h"
#include "filedlg/NFileDialog.h"
#include "filedlg/PhonePaths.h"

#include <optional>
#include <string>

namespace talix::filedlg {
namespace {

constexpr WCHAR kDescriptionFile[] = u"folder.xml";
constexpr WCHAR kBackslash = u'\\';

bool IsUnderPhoneBrowser(std::u16string_view path) { return HasPathPrefix(path, kPhoneBrowserRoot); }

// The folder the walk starts from, ending in a backslash; empty when the path has none.
std::u16string StartFolder(const std::u16string& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return path.back() == kBackslash ? path : path + kBackslash;
  size_t cut = path.find_last_of(kBackslash);
  return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1);
}

// "C:\a\b\" -> "C:\a\"; false once the folder is its path's root ("C:\", "\\server\share\")
// or nothing shorter is left (relative paths).
bool ParentFolder(std::u16string* folder) {
  if (folder->size() <= PathRootLength(*folder)) return false;
  size_t end = folder->size() - 1;  // the folder's own trailing backslash
  size_t cut = end == 0 ? std::u16string::npos : folder->find_last_of(kBackslash, end - 1);
  if (cut == std::u16string::npos) return false;
  folder->resize(cut + 1);
  return true;
}

bool HasDescription(const std::u16string& folder) {
  return _waccess((folder + kDescriptionFile).c_str(), 0) == 0;
}

// The uppermost description of the first unbroken run of folders that have one.
std::u16string FindDescription(std::u16string folder) {
  std::u16string found;
  do {
    if (HasDescription(folder)) found = folder + kDescriptionFile;
    else if (!found.empty()) break;
  } while (ParentFolder(&folder));
  return found;
}

CFD_FOLDER_TYPE TypeOfDescription(const std::u16string& file) {
  // The document object needs COM on this thread; hosts that did not start it still get
  // an answer (the start is counted and undone).
  HRESULT com = CoInitialize(nullptr);
  CFD_FOLDER_TYPE type = CFD_FOLDER_UNKNOWN;
  {
    CFolderDescription description;
    WCHAR name[kFolderTextSize] = {};
    if (description.Open(file.c_str()) && description.ReadText(u"Name", name) == 0)
      type = FolderTypeOfName(name);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return type;
}

}  // namespace

CFD_FOLDER_TYPE FolderTypeOfName(const WCHAR* name) {
  struct Kind {
    const WCHAR* name;
    CFD_FOLDER_TYPE type;
  };
  static const Kind kKinds[] = {
      {u"Contacts", CFD_FOLDER_CONTACTS},   {u"Messaging", CFD_FOLDER_MESSAGES},
      {u"Messages", CFD_FOLDER_MESSAGES},   {u"Text Messages", CFD_FOLDER_MESSAGES},
      {u"My Messages", CFD_FOLDER_MESSAGES}, {u"Retrieved Files", CFD_FOLDER_NONE},
      {u"Calendar", CFD_FOLDER_CALENDAR},
  };
  if (!name) return CFD_FOLDER_UNKNOWN;
  for (const Kind& kind : kKinds)
    if (_wcsicmp(name, kind.name) == 0) return kind.type;
  return _wcsnicmp(name, u"My ", 3) == 0 ? CFD_FOLDER_NONE : CFD_FOLDER_UNKNOWN;
}

}  // namespace talix::filedlg

using namespace talix::filedlg;

CFD_FOLDER_TYPE CFD_GetFolderType(const WCHAR* path) {
  if (!PrepareFileDialog() || !path || !*path) return CFD_FOLDER_NONE;
  if (IsUnderPhoneBrowser(path) || IsPhonePath(path)) return CFD_FOLDER_PHONE;
  std::optional<std::u16string> canonical = CanonicalPath(path);
  if (!canonical) return CFD_FOLDER_NONE;
  const std::u16string& root = DataLayerRootFolder();
  if (!root.empty()) {
    std::optional<std::u16string> canonicalRoot = CanonicalPath(root);
    if (!canonicalRoot || !HasPathPrefix(*canonical, *canonicalRoot)) return CFD_FOLDER_NONE;
  }
  std::u16string folder = StartFolder(*canonical);
  if (folder.empty()) return CFD_FOLDER_NONE;
  std::u16string description = FindDescription(folder);
  return description.empty() ? CFD_FOLDER_NONE : TypeOfDescription(description);
}

CFD_FOLDER_TYPE CNFileDialog::GetFolderType(const WCHAR* path) { return CFD_GetFolderType(path); }
