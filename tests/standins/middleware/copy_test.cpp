// FileHub copies: content and progress, hostile folder and file names, and the promise
// that a copy never destroys what it replaces (cancelled or failed at any step, the old
// file stays as it was and no temporary file is left).
#include "standin_fixture.h"

#include <vector>

namespace talix::testing {
namespace {

struct Report {
  DWORD state, percent;
  ULONGLONG bytes, fileBytes;
};

class RecordingProgress : public IFileHubNotify {
 public:
  LONG OnProgress(DWORD state, DWORD percent, ULONGLONG bytes, ULONGLONG fileBytes) override {
    reports.push_back({state, percent, bytes, fileBytes});
    return cancelAt && reports.size() == cancelAt ? BRM_E_CANCELLED : 0;
  }
  LONG OnFileDone(DWORD) override { return 0; }
  LONG OnMessage(DWORD, DWORD, LPCWSTR, LPCWSTR) override { return 0; }
  std::vector<Report> reports;
  size_t cancelAt = 0;
};

class CopyTest : public StandinTest {
 protected:
  void SetUp() override {
    StandinTest::SetUp();
    data_.MakeFolders("alpha/files/C/Docs");
    data_.MakeFolders("pc");
    data_.Write("alpha/files/C/Docs/report.txt", kPhoneText);
    ASSERT_EQ(Api().FileHub_Open(u"alpha", 1, &file_, nullptr), 0);
    ASSERT_EQ(Api().FileHub_SetNotifySink(file_, BRM_NOTIFY_REGISTER, &progress_), 0);
    ASSERT_EQ(Api().Control("chunk 4"), 0);
  }
  void TearDown() override {
    EXPECT_EQ(Api().FileHub_SetNotifySink(file_, BRM_NOTIFY_UNREGISTER, &progress_), 0);
    EXPECT_EQ(Api().FileHub_Close(file_), 0);
    StandinTest::TearDown();
  }
  LONG Download(const char16_t* name = u"report.txt") {
    return Api().FileHub_CopyFile(file_, BRM_COPY_DOWNLOAD, name, u"\\\\C:\\Docs", data_.WinFolder("pc").c_str());
  }
  LONG Upload(const char16_t* name = u"report.txt") {
    return Api().FileHub_CopyFile(file_, BRM_COPY_UPLOAD, name, data_.WinFolder("pc").c_str(), u"\\\\C:\\Docs");
  }

  static constexpr const char* kPhoneText = "phone side, 26 bytes long.";
  FileHubHandle file_ = nullptr;
  RecordingProgress progress_;
};

TEST_F(CopyTest, DownloadCopiesTheFileWithProgressInOrder) {
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(data_.Read("pc/report.txt"), kPhoneText);
  ASSERT_EQ(progress_.reports.size(), 7u) << "26 bytes in chunks of 4";
  for (size_t i = 0; i < progress_.reports.size(); ++i) {
    const Report& r = progress_.reports[i];
    EXPECT_EQ(r.state, BRM_PROGRESS_COPYING);
    EXPECT_EQ(r.fileBytes, 26u);
    EXPECT_EQ(r.bytes, std::min<ULONGLONG>(4 * (i + 1), 26));
    EXPECT_EQ(r.percent, r.bytes * 100 / 26);
  }
  EXPECT_EQ(progress_.reports.back().percent, 100u);
  EXPECT_EQ(data_.List("pc"), std::vector<std::string>{"report.txt"});
}

TEST_F(CopyTest, UploadReplacesTheFileOnThePhone) {
  data_.Write("pc/report.txt", "new text");
  ASSERT_EQ(Upload(), 0);
  EXPECT_EQ(data_.Read("alpha/files/C/Docs/report.txt"), "new text");
  EXPECT_EQ(data_.List("alpha/files/C/Docs"), std::vector<std::string>{"report.txt"});
}

TEST_F(CopyTest, EmptyFileGivesOneCompleteReport) {
  data_.Write("alpha/files/C/Docs/empty.txt", "");
  ASSERT_EQ(Download(u"empty.txt"), 0);
  ASSERT_EQ(progress_.reports.size(), 1u);
  EXPECT_EQ(progress_.reports[0].percent, 100u);
  EXPECT_EQ(data_.Read("pc/empty.txt"), "");
}

// Every step of an upload over an existing file, failed in turn: open, temporary file,
// each chunk written, flush and close, rename; one step more is a copy that succeeds.
TEST_F(CopyTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  const std::string uploaded = "a replacement that is longer: 38 bytes";
  const int steps = 2 + static_cast<int>((uploaded.size() + 3) / 4) + 2;
  ASSERT_EQ(steps, 14);
  data_.Write("pc/report.txt", uploaded);
  for (int step = 1; step <= steps + 1; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(Api().Control("copy-fail-at " + std::to_string(step) + " 80400006"), 0);
    LONG status = Upload();
    if (step <= steps) {
      EXPECT_EQ(status, BRM_E_WRITE_FAILED);
      EXPECT_EQ(data_.Read("alpha/files/C/Docs/report.txt"), kPhoneText);
    } else {
      EXPECT_EQ(status, 0) << "no step left to fail";
      EXPECT_EQ(data_.Read("alpha/files/C/Docs/report.txt"), uploaded);
    }
    EXPECT_EQ(data_.List("alpha/files/C/Docs"), std::vector<std::string>{"report.txt"});
  }
}

TEST_F(CopyTest, CancelFromTheSinkOrTheControlKeepsTheOldFile) {
  data_.Write("pc/report.txt", "old pc text");
  progress_.cancelAt = 3;
  EXPECT_EQ(Download(), BRM_E_CANCELLED);
  EXPECT_EQ(progress_.reports.size(), 3u) << "no report after the cancel";
  progress_.cancelAt = 0;
  ASSERT_EQ(Api().Control("cancel-after 2"), 0);
  EXPECT_EQ(Download(), BRM_E_CANCELLED);
  EXPECT_EQ(data_.Read("pc/report.txt"), "old pc text");
  EXPECT_EQ(data_.List("pc"), std::vector<std::string>{"report.txt"});
  EXPECT_EQ(Download(), 0) << "the control held for one copy";
  EXPECT_EQ(data_.Read("pc/report.txt"), kPhoneText);
}

struct HostileCase {
  const char16_t* name;
  const char16_t* phoneFolder;
  LONG status;
};

TEST_F(CopyTest, HostileNamesAndFoldersAreRefused) {
  data_.Write("secret.txt", "outside the phone");
  const HostileCase cases[] = {
    {u"..", u"\\\\C:\\Docs", BRM_E_FILE_NOT_FOUND},
    {u"..\\secret.txt", u"\\\\C:\\Docs", BRM_E_FILE_NOT_FOUND},
    {u"a/b", u"\\\\C:\\Docs", BRM_E_FILE_NOT_FOUND},
    {u"", u"\\\\C:\\Docs", BRM_E_FILE_NOT_FOUND},
    {u"secret.txt", u"\\\\C:\\..\\..\\..", BRM_E_PATH_NOT_FOUND},
    {u"secret.txt", u"\\\\C:\\Docs\\.\\..", BRM_E_PATH_NOT_FOUND},
    {u"secret.txt", u"\\\\..", BRM_E_PATH_NOT_FOUND},
    {u"report.txt", u"\\\\C:\\Docs\\\\", BRM_E_PATH_NOT_FOUND},
    {u"report.txt", u"\\\\Docs", BRM_E_PATH_NOT_FOUND},
    {u"report.txt", u"\\\\C:\\Missing", BRM_E_FILE_NOT_FOUND},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(std::string(c.phoneFolder, c.phoneFolder + std::char_traits<char16_t>::length(c.phoneFolder)));
    EXPECT_EQ(Api().FileHub_CopyFile(file_, BRM_COPY_DOWNLOAD, c.name, c.phoneFolder,
                                     data_.WinFolder("pc").c_str()), c.status);
  }
  EXPECT_EQ(Api().FileHub_CopyFile(file_, BRM_COPY_DOWNLOAD, u"report.txt", u"\\\\C:\\Docs",
                                   (data_.WinFolder("pc") + u"\\..\\alpha").c_str()), BRM_E_PATH_NOT_FOUND);
  EXPECT_EQ(Api().FileHub_CopyFile(file_, BRM_COPY_DOWNLOAD, u"report.txt", u"\\\\C:\\Docs", u"pc"),
            BRM_E_PATH_NOT_FOUND) << "relative PC folder";
  EXPECT_EQ(Api().FileHub_CopyFile(file_, 0x13, u"report.txt", u"\\\\C:\\Docs", u"Z:\\tmp"), BRM_E_INVALID_ARG);
  EXPECT_TRUE(data_.List("pc").empty());
}

TEST_F(CopyTest, ADetachedPhoneCannotBeCopiedFrom) {
  ASSERT_EQ(Api().Control("detach alpha"), 0);
  EXPECT_EQ(Download(), BRM_E_DEVICE_NOT_FOUND);
  ASSERT_EQ(Api().Control("attach alpha"), 0);
  EXPECT_EQ(Download(), 0);
}

}  // namespace
}  // namespace talix::testing
