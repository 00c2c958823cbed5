// Copies between the temp mirror and a simulated phone through the middleware stand-in:
// the decomposition of mirror paths, downloads and uploads, cancel from the dialog and
// from the middleware, the status table, and copies failed at every step.
#include "filedlg_fixture.h"

#include "filedlg/FSNotify.h"
#include "filedlg/NFileDialog.h"
#include "filedlg/PhoneTransfer.h"
#include "frame/LibraryModule.h"
#include "frame/ResHandler.h"
#include "tests/standins/middleware/standin_api.h"

#include <win/shlobj.h>

#include <atomic>

namespace filedlgtest {
namespace {

using talix::filedlg::DecomposeMirrorPath;
using talix::filedlg::TransferStatusOf;
using talix::testing::BinaryFolder;
using talix::testing::PhoneDataFolder;
using talix::testing::StandinApi;

constexpr LONG kCancelled = static_cast<LONG>(0x80004252);

class TransferTest : public PhoneFolderTest {
 protected:
  static StandinApi& Standin() {
    static StandinApi api(BinaryFolder() + "/BrmCore.dll");
    return api;
  }

  void SetUp() override {
    PhoneFolderTest::SetUp();
    ASSERT_NE(Standin().module, nullptr) << dlerror();
    ASSERT_EQ(Standin().Control("reset"), 0);
    phones_.AddPhone("Phone1", "111", "Tavrin");
    phones_.MakeFolders("Phone1/files/C/Images");
    phones_.Write("Phone1/files/C/Images/a.jpg", PhoneBytes());
    ASSERT_EQ(Standin().Control("data " + phones_.path()), 0);
    fs::create_directories(Mirror("Phone1/C/Images"));
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  }
  void TearDown() override {
    CoUninitialize();
    talix::host::SetModalIdleCallback(nullptr);
    Standin().Control("reset");
    PhoneFolderTest::TearDown();
  }

  static std::string PhoneBytes() {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes += char('a' + i % 26);
    return bytes;
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::u16string MirrorFile() const { return MirrorWin("Phone1\\C\\Images\\a.jpg"); }

  PhoneDataFolder phones_;
};

TEST_F(TransferTest, MirrorPathsDecomposeIntoDevicePhoneFolderFileAndPcFolder) {
  WriteFile(Mirror("Phone1/C/Images/a.jpg"), "x");
  talix::filedlg::TransferParts parts = DecomposeMirrorPath(MirrorWin("Phone1\\C\\Images\\a.jpg"));
  EXPECT_EQ(parts.device, u"Phone1");
  EXPECT_EQ(parts.phoneFolder, u"\\\\C:\\Images");
  EXPECT_EQ(parts.fileName, u"a.jpg");
  EXPECT_EQ(parts.pcFolder, MirrorWin("Phone1\\C\\Images"));
  // Dots are resolved first: the PC folder never leaves the mirror.
  parts = DecomposeMirrorPath(MirrorWin("Phone1\\C\\Other\\..\\Images\\a.jpg"));
  EXPECT_EQ(parts.phoneFolder, u"\\\\C:\\Images");
  EXPECT_EQ(parts.pcFolder, MirrorWin("Phone1\\C\\Images"));
  for (const char* outside : {"Phone1\\C\\..\\..\\..\\x.txt", "", "Phone1"}) {
    SCOPED_TRACE(outside);
    parts = DecomposeMirrorPath(MirrorWin(outside));
    EXPECT_TRUE(parts.fileName.empty() && parts.phoneFolder.empty() && parts.pcFolder.empty());
  }
  EXPECT_EQ(DecomposeMirrorPath(MirrorWin("Phone1")).device, u"Phone1");
  EXPECT_EQ(DecomposeMirrorPath(std::u16string(talix::filedlg::kPhoneBrowserRoot) + u"\\Phone1\\C:\\a").device, u"");
}

TEST_F(TransferTest, DownloadThenUploadMoveTheFileBothWays) {
  ASSERT_EQ(CFD_DownloadFile(MirrorFile().c_str(), nullptr), 0);
  EXPECT_EQ(ReadFile(Mirror("Phone1/C/Images/a.jpg")), PhoneBytes());
  WriteFile(Mirror("Phone1/C/Images/a.jpg"), "edited on the PC");
  ASSERT_EQ(CNFileDialog::UploadFile(MirrorFile().c_str(), nullptr), 0);
  EXPECT_EQ(phones_.Read("Phone1/files/C/Images/a.jpg"), "edited on the PC");
  // Every initialise was paired with a terminate, and the sink left before the close.
  for (const char* module : {"FileHub", "DevHub"}) {
    SCOPED_TRACE(module);
    EXPECT_EQ(Standin().callCount((std::string(module) + "_Initialize").c_str()),
              Standin().callCount((std::string(module) + "_Terminate").c_str()));
  }
  EXPECT_EQ(Standin().callCount("FileHub_SetNotifySink"), 4u);
  EXPECT_EQ(Standin().callCount("DevHub_SetListOption"), 6u);  // three makers, twice
}

TEST_F(TransferTest, NothingHappensForOrdinaryOrEscapingPaths) {
  WriteFile(scratch_ / "tmp" / "outside.txt", "keep");
  const std::u16string paths[] = {u"D:\\plain.txt", MirrorWin("Phone1\\C\\Images\\..\\..\\..\\..\\outside.txt"),
                                  WinPath(scratch_ / "tmp" / "outside.txt")};
  for (const std::u16string& path : paths) {
    SCOPED_TRACE(U8(path));
    EXPECT_EQ(CFD_DownloadFile(path.c_str(), nullptr), 0);
    EXPECT_EQ(CFD_UploadFile(path.c_str(), nullptr), 0);
  }
  EXPECT_EQ(Standin().callCount("FileHub_Open"), 0u);
  EXPECT_EQ(ReadFile(scratch_ / "tmp" / "outside.txt"), "keep");
  // Under the browser root but not in the mirror: no device, the open fails.
  std::u16string browser = std::u16string(talix::filedlg::kPhoneBrowserRoot) + u"\\Phone1\\C:\\Images\\a.jpg";
  EXPECT_EQ(CFD_DownloadFile(browser.c_str(), nullptr), static_cast<LONG>(0x80004250));
}

TEST_F(TransferTest, FailedPreparationIsAFailureNotSuccess) {
  fs::create_directories(scratch_ / "empty_library");
  talix::frame::SetLibraryFolderOverride(WinPath(scratch_ / "empty_library").c_str());
  talix::frame::RecreateResourceHandler();
  talix::host::PushMessageBoxAnswer(IDOK);
  LONG result = CFD_UploadFile(MirrorFile().c_str(), nullptr);
  talix::frame::SetLibraryFolderOverride(nullptr);
  talix::frame::RecreateResourceHandler();
  EXPECT_EQ(result, talix::filedlg::kTransferFailed);
  EXPECT_EQ(Standin().callCount("FileHub_Open"), 0u);
}

TEST_F(TransferTest, MiddlewareStatusesMapAsTheTableSays) {
  struct Row {
    DWORD middleware;
    DWORD result;
  };
  const Row rows[] = {{0x80100020, 0x80004252}, {0x80200006, 0x80004250}, {0x80300001, 0x80004360},
                      {0x80400001, 0x80006002}, {0x80400002, 0x80006002}, {0x80400003, 0x8000600F},
                      {0x80400004, 0x80006003}, {0x80400006, 0x80004361}, {0x80400007, 0x80006005},
                      {0x80400008, 0x8000434D}, {0x80400005, 0x80004255}, {0x80100010, 0x80004255}};
  EXPECT_EQ(TransferStatusOf(0), 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << row.middleware);
    EXPECT_EQ(TransferStatusOf(LONG(row.middleware)), LONG(row.result));
    char command[64];
    snprintf(command, sizeof command, "fail FileHub_CopyFile %08x", unsigned(row.middleware));
    ASSERT_EQ(Standin().Control(command), 0);
    EXPECT_EQ(CFD_DownloadFile(MirrorFile().c_str(), nullptr), LONG(row.result));
  }
  ASSERT_EQ(Standin().Control("fail FileHub_Open 80300001"), 0);
  EXPECT_EQ(CFD_DownloadFile(MirrorFile().c_str(), nullptr), static_cast<LONG>(0x80004360));
}

// A copy failed at each of its steps (opening, the temporary file, each chunk, the flush,
// the rename) leaves the old file as it was and no temporary file beside it.
TEST_F(TransferTest, ACopyFailedAtAnyStepKeepsTheOldFile) {
  ASSERT_EQ(Standin().Control("chunk 625"), 0);  // 16 chunks: steps 1 to 20
  for (int step = 1; step <= 20; ++step) {
    SCOPED_TRACE(step);
    WriteFile(Mirror("Phone1/C/Images/a.jpg"), "old PC copy");
    ASSERT_EQ(Standin().Control("copy-fail-at " + std::to_string(step) + " 80400006"), 0);
    EXPECT_EQ(CFD_DownloadFile(MirrorFile().c_str(), nullptr), static_cast<LONG>(0x80004361));
    EXPECT_EQ(ReadFile(Mirror("Phone1/C/Images/a.jpg")), "old PC copy");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Mirror("Phone1/C/Images")))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.jpg"});
    // The same for an upload over the phone's file.
    ASSERT_EQ(Standin().Control("copy-fail-at " + std::to_string(step) + " 80400006"), 0);
    WriteFile(Mirror("Phone1/C/Images/a.jpg"), PhoneBytes() + "new");
    EXPECT_EQ(CFD_UploadFile(MirrorFile().c_str(), nullptr), static_cast<LONG>(0x80004361));
    EXPECT_EQ(phones_.Read("Phone1/files/C/Images/a.jpg"), PhoneBytes());
    EXPECT_EQ(phones_.List("Phone1/files/C/Images"), std::vector<std::string>{"a.jpg"});
  }
  ASSERT_EQ(Standin().Control("chunk 65536"), 0);
}

TEST_F(TransferTest, CancelFromTheMiddlewareKeepsTheOldFile) {
  WriteFile(Mirror("Phone1/C/Images/a.jpg"), "old");
  ASSERT_EQ(Standin().Control("chunk 1000"), 0);
  ASSERT_EQ(Standin().Control("cancel-after 3"), 0);
  EXPECT_EQ(CFD_DownloadFile(MirrorFile().c_str(), nullptr), kCancelled);
  EXPECT_EQ(ReadFile(Mirror("Phone1/C/Images/a.jpg")), "old");
}

// The user presses Cancel in the progress dialog (on its own thread) while the copy waits:
// the next progress report answers cancel.
TEST_F(TransferTest, CancelFromTheProgressDialog) {
  WriteFile(Mirror("Phone1/C/Images/a.jpg"), "old");
  std::atomic<int> clicked{0};
  std::atomic<bool> titled{false};
  talix::host::SetModalIdleCallback([&](const talix::host::ModalIdle& idle) {
    WCHAR title[64] = {};
    GetWindowTextW(idle.window, title, 64);
    if (std::u16string(title) != u"Copying from the phone") return;  // not updated yet
    titled = true;
    if (clicked++ == 0) SendMessageW(GetDlgItem(idle.window, IDCANCEL), BM_CLICK, 0, 0);
  });
  ASSERT_EQ(Standin().Control("latency FileHub_CopyFile 1000"), 0);
  EXPECT_EQ(CFD_DownloadFile(MirrorFile().c_str(), nullptr), kCancelled);
  EXPECT_TRUE(titled);
  EXPECT_EQ(ReadFile(Mirror("Phone1/C/Images/a.jpg")), "old");
}

// The sink's progress arithmetic against a recording dialog.
class RecordingDialog : public IProgressDialog {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT StartProgressDialog(HWND, IUnknown*, DWORD, LPCVOID) override { return S_OK; }
  HRESULT StopProgressDialog() override { return ++stops, S_OK; }
  HRESULT SetTitle(LPCWSTR) override { return S_OK; }
  HRESULT SetAnimation(HINSTANCE, UINT id) override { return animation = id, S_OK; }
  BOOL HasUserCancelled() override { return cancelled; }
  HRESULT SetProgress(DWORD done, DWORD total) override { return progress.push_back({done, total}), S_OK; }
  HRESULT SetProgress64(ULONGLONG, ULONGLONG) override { return E_NOTIMPL; }
  HRESULT SetLine(DWORD, LPCWSTR, BOOL, LPCVOID) override { return S_OK; }
  HRESULT SetCancelMsg(LPCWSTR, LPCVOID) override { return S_OK; }
  HRESULT Timer(DWORD, LPCVOID) override { return S_OK; }

  std::vector<std::pair<DWORD, DWORD>> progress;
  bool cancelled = false;
  int stops = 0;
  UINT animation = 0;
};

TEST_F(TransferTest, SinkCountsAFinishedFileOnceAndAnswersCancel) {
  RecordingDialog dialog;
  FileHub_Initialize(BRM_FILEHUB_VERSION, 0);
  FileHubHandle handle = nullptr;
  DWORD unused = 0;
  ASSERT_EQ(FileHub_Open(u"Phone1", 1, &handle, &unused), 0);
  {
    CFSNotify sink(handle, &dialog);
    sink.ShowTransfer(u"a.jpg", true);
    EXPECT_EQ(sink.Animation(), 6106u);
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_COPYING, 40, 400, 1000), 0);
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_COPYING, 100, 1000, 1000), 0);
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_COPYING, 100, 1000, 1000), 0);  // again: counted once
    EXPECT_EQ(sink.FinishedBytes(), 1000u);
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_COPYING, 50, 250, 500), 0);
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_COPYING, 100, 500, 500), 0);
    EXPECT_EQ(sink.FinishedBytes(), 1500u);
    EXPECT_EQ(dialog.progress, (std::vector<std::pair<DWORD, DWORD>>{{40, 100}, {100, 100}, {50, 100}, {100, 100}}));
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_ABORTING, 60, 0, 0), BRM_E_CANCELLED);
    dialog.cancelled = true;
    EXPECT_EQ(sink.OnProgress(BRM_PROGRESS_COPYING, 60, 0, 0), BRM_E_CANCELLED);
    sink.Detach();
    EXPECT_EQ(dialog.stops, 1);
    // Unregistered: the handle no longer knows the sink.
    EXPECT_EQ(FileHub_SetNotifySink(handle, BRM_NOTIFY_UNREGISTER, &sink), BRM_E_INVALID_ARG);
  }
  FileHub_Close(handle);
  FileHub_Terminate(0);
}

}  // namespace
}  // namespace filedlgtest
