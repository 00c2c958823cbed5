// "folder.xml" read as the folder classification reads it: CFolderDescription over the XML
// DOM subset. Properties: a text with a document type declaration never loads; ReadText
// always terminates its 261-character buffer, answers at most 260 characters, and an
// answer shorter than the cut has no white space at either end; a description whose Name
// reads back maps to the kind its text names, exactly as the classifier maps it.
#include "filedlg/FolderDescription.h"
#include "filedlg/FolderType.h"
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using namespace talix::filedlg;

std::string& ScratchFile() {
  static std::string file;
  return file;
}

void RemoveScratch() { unlink(ScratchFile().c_str()); }

void Setup() {
  ScratchFile() = talix::testing::TempFolder() + "/talix_fuzz_folder_xml_" + std::to_string(getpid()) + ".xml";
  std::atexit(RemoveScratch);
  CoInitialize(nullptr);
}

std::u16string WinPath(const std::string& host) {
  std::u16string out = u"Z:";
  for (char c : host) out += c == '/' ? u'\\' : static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckText(CFolderDescription& description, const WCHAR* tag) {
  WCHAR out[kFolderTextSize + 1];
  out[kFolderTextSize] = u'#';
  LONG status = description.ReadText(tag, out);
  Check(out[kFolderTextSize] == u'#');
  size_t length = 0;
  while (length < kFolderTextSize && out[length]) ++length;
  Check(length < kFolderTextSize && length <= kFolderTextLimit);
  if (status != 0) {
    Check(length == 0);
    return;
  }
  if (length > 0 && length < kFolderTextLimit) Check(!IsSpace(out[0]) && !IsSpace(out[length - 1]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(size));
  CFolderDescription description;
  bool loaded = description.Open(WinPath(ScratchFile()).c_str());
  if (bytes.find("<!DOCTYPE") != std::string_view::npos) Check(!loaded);
  CheckText(description, u"Name");
  CheckText(description, u"Forbidden");
  WCHAR name[kFolderTextSize];
  if (description.ReadText(u"Name", name) == 0) {
    CFD_FOLDER_TYPE type = FolderTypeOfName(name);
    Check(type == CFD_FOLDER_NONE || type == CFD_FOLDER_CONTACTS || type == CFD_FOLDER_MESSAGES ||
          type == CFD_FOLDER_CALENDAR || type == CFD_FOLDER_UNKNOWN);
    if (_wcsicmp(name, u"Contacts") == 0) Check(type == CFD_FOLDER_CONTACTS);
  }
  return 0;
}
