// The fixture of the phone-folder tests: a scratch folder per test holding the temporary
// folder (TMPDIR, so the temp mirror lives there) and drive D: (the data layer), the suite's
// registry values so the resource modules load, and helpers that write folders and
// descriptions.
#pragma once

#include "filedlg/FileDialogState.h"
#include "filedlg/PhonePaths.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_text.h"

#include <gtest/gtest.h>
#include <talix/host_modal.h>
#include <talix/host_paths.h>
#include <talix/host_registry.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace filedlgtest {

namespace fs = std::filesystem;

// The suite values that make the language and theme modules beside the library load, and
// the middleware without its watcher thread.
inline const char kSuiteValues[] =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmoor Layer\\API]\n"
    "\"Options\"=dword:00000001\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Tavrin\\Kelvane]\n"
    "\"Current Language\"=\"eng\"\n"
    "\"Current Resource\"=\"Dark\"\n"
    "[HKEY_CURRENT_USER\\Software\\Tavrin\\Kelvane]\n"
    "\"Theme\"=\"Dark\"\n";

inline std::u16string U16(const std::string& text) { return talix::testing::WideFromUtf8(text); }
inline std::string U8(const std::u16string& text) { return talix::testing::Utf8FromWide(text); }

// Windows form of a host path (Z: is the host's root).
inline std::u16string WinPath(const fs::path& path) {
  std::u16string out = u"Z:";
  for (char c : path.string()) out += c == '/' ? u'\\' : static_cast<char16_t>(c);
  return out;
}

class PhoneFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    scratch_ = fs::path(talix::testing::TempFolder()) /
               ("talix_filedlg_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "tmp" / "CFD Temp Folder");
    fs::create_directories(scratch_ / "d");
    const char* oldTemp = std::getenv("TMPDIR");
    oldTemp_ = oldTemp ? oldTemp : "";
    hadTemp_ = oldTemp != nullptr;
    setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
    talix::host::MapDrive(u'D', (scratch_ / "d").c_str());
    talix::host::ResetModalScript();
    SeedRegistry("");
    talix::filedlg::ResetFileDialogState();
  }

  void TearDown() override {
    talix::filedlg::ResetFileDialogState();
    talix::host::ResetModalScript();
    talix::host::ResetRegistry();
    talix::host::MapDrive(u'D', nullptr);
    if (hadTemp_) setenv("TMPDIR", oldTemp_.c_str(), 1);
    else unsetenv("TMPDIR");
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  // The suite values plus `lines` (.reg text).
  static void SeedRegistry(const std::string& lines) {
    talix::host::ResetRegistry();
    std::string text = std::string("Windows Registry Editor Version 5.00\n\n") + kSuiteValues + lines;
    ASSERT_EQ(talix::host::SeedRegistry(text), "");
  }
  static void SeedDataLayerRoot(const std::string& key, const std::string& root) {
    SeedRegistry("[HKEY_CURRENT_USER\\" + key + "]\n\"Root\"=\"" + root + "\"\n");
  }

  // Host paths of the scratch drive D: and of the temp mirror.
  fs::path Drive(const std::string& relative = "") const { return scratch_ / "d" / relative; }
  fs::path Mirror(const std::string& relative = "") const {
    return scratch_ / "tmp" / "CFD Temp Folder" / relative;
  }
  std::u16string MirrorWin(const std::string& relative = "") const {
    std::u16string root = WinPath(scratch_ / "tmp" / "CFD Temp Folder");
    return relative.empty() ? root : root + u"\\" + U16(relative);
  }

  static void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A folder.xml whose "Name" is `name`, inside `folder`.
  static void Describe(const fs::path& folder, const std::string& name) {
    WriteFile(folder / "folder.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FolderInfo>\n  <Name>\n    " + name +
                  "\n  </Name>\n  <Forbidden>A</Forbidden>\n</FolderInfo>\n");
  }

  fs::path scratch_;
  std::string oldTemp_;
  bool hadTemp_ = false;
};

}  // namespace filedlgtest
