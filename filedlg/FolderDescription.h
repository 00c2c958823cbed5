// CFolderDescription: reads one "folder.xml", the description of a data-layer folder,
// through the XML DOM ("Msxml2.DOMDocument.3.0"). Two elements matter, found by tag name
// at any depth: "Name" (the kind of data kept there) and "Forbidden" (operation letters).
//
//   CFolderDescription description;
//   WCHAR name[kFolderTextSize];
//   if (description.Open(path) && description.ReadText(u"Name", name) == 0) ...
//
// The caller has initialised COM on the thread. The document parser refuses document type
// declarations, so no entity of a hostile file is ever expanded or fetched.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>
#include <win/msxml.h>

namespace talix::filedlg {

// Texts are cut to 260 characters; the buffer holds them and the terminator.
constexpr size_t kFolderTextLimit = 260;
constexpr size_t kFolderTextSize = kFolderTextLimit + 1;

// ReadText statuses (0 is success).
constexpr LONG kDescriptionNoElement = 0x6200;
constexpr LONG kDescriptionNoItem = 0x6201;
constexpr LONG kDescriptionNoText = 0x6202;
constexpr LONG kDescriptionNoParent = 0x6205;
constexpr LONG kDescriptionNotLoaded = 0x6207;

class TALIX_LIB_API CFolderDescription {
 public:
  CFolderDescription() = default;
  ~CFolderDescription();
  CFolderDescription(const CFolderDescription&) = delete;
  CFolderDescription& operator=(const CFolderDescription&) = delete;

  // Loads the file; false (not loaded) for a null or missing path, a COM failure or a
  // document that does not parse.
  bool Open(const WCHAR* path);
  bool IsLoaded() const { return m_bLoaded; }

  // The text of the first element named `tag` (its parent's first child of that name),
  // at most kFolderTextLimit characters, into `out` of kFolderTextSize characters. `out`
  // is always terminated and left empty on failure.
  LONG ReadText(const WCHAR* tag, WCHAR* out);

 private:
  void ReleaseAll();
  LONG SelectElement(const WCHAR* tag);

  IXMLDOMDocument* m_pDocument = nullptr;
  IXMLDOMNodeList* m_pNodeList = nullptr;
  IXMLDOMNode* m_pElement = nullptr;
  bool m_bLoaded = false;
};

}  // namespace talix::filedlg
