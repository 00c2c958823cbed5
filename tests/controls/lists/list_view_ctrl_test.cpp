// The skinned list view: the styles it forces, the header's height from the large font,
// the header's pixels (gradient, bottom line, separators one pixel left of each column's
// right edge, titles indented), the black erase, a list without a header, and the header's
// own procedure given back when the control lets go or goes away.
#include "controls/QuorListViewCtrl.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "tests/support/dib_surface.h"
#include "tests/support/live_counts.h"

#include <talix/host.h>
#include <talix/host_capture.h>
#include <win/commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Text resolves through the text tests' private fontconfig setup.
const bool kPrivateFonts = [] {
  setenv("FONTCONFIG_FILE", TALIX_SOURCE_DIR "/tests/platform/text/data/fonts.conf", 1);
  return true;
}();

constexpr uint32_t kTop = 0x203040, kBottom = 0x2030C0, kLine = 0xD2D2D2;

class ListViewCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kPrivateFonts);
    talix::testing::MakeSharedSystemObjects();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"TalixListViewCtrlHost";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    counts_ = talix::testing::LiveCounts::Now();
    host_ = CreateWindowExW(0, u"TalixListViewCtrlHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    control_.reset();
    DestroyWindow(host_);
    talix::host::PumpMessagesUntilIdle();
    UnregisterClassW(u"TalixListViewCtrlHost", nullptr);
    counts_.ExpectUnchanged();
  }
  HWND List(DWORD style) {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 200, host_,
                                nullptr, nullptr, nullptr);
    const char16_t* titles[] = {u"Name", u"Phone", u"Mail"};
    const int widths[] = {80, 70, 90};
    for (int i = 0; i < 3; ++i) {
      LVCOLUMNW c{};
      c.mask = LVCF_TEXT | LVCF_WIDTH;
      c.pszText = const_cast<LPWSTR>(titles[i]);
      c.cx = widths[i];
      SendMessageW(list, LVM_INSERTCOLUMNW, i, LPARAM(&c));
    }
    return list;
  }
  // Subclasses `list` with a header gradient from kTop to kBottom.
  CQuorListViewCtrl* Skinned(HWND list, UINT separator = 8) {
    control_ = std::make_unique<CQuorListViewCtrl>();
    EXPECT_TRUE(control_->SubclassWindow(list));
    if (CQuorListViewHeaderSkin* skin = control_->GetHeaderSkin()) {
      CQuorListViewHeaderSkinDef def = CQuorListViewHeaderSkin::m_DefaultSkinDef;
      def.m_clrHeaderTop = 0xFF000000 | kTop;
      def.m_clrHeaderBottom = 0xFF000000 | kBottom;
      def.m_nSeparatorHeight = separator;
      skin->SetSkinDef(def);
    }
    RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return control_.get();
  }
  static uint32_t At(const talix::host::CapturedImage& image, int x, int y) { return image.At(x, y) & 0xFFFFFF; }

  HWND host_ = nullptr;
  std::unique_ptr<CQuorListViewCtrl> control_;

 private:
  talix::testing::LiveCounts counts_;
};

TEST_F(ListViewCtrlTest, SubclassingForcesOwnerDrawnReportViewAndTheLargeHeaderFont) {
  HWND list = List(LVS_ICON | LVS_NOSCROLL | WS_HSCROLL);
  CQuorListViewCtrl* control = Skinned(list);
  LONG style = GetWindowLongW(list, GWL_STYLE);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_NE(style & LVS_OWNERDRAWFIXED, 0);
  EXPECT_NE(style & WS_BORDER, 0);
  EXPECT_EQ(style & (LVS_NOSCROLL | WS_HSCROLL), 0);
  HWND header = control->GetHeader();
  ASSERT_NE(header, nullptr);
  ASSERT_NE(control->GetHeaderSkin(), nullptr);
  HFONT large = control->GetHeaderSkin()->GetLargeFont();
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)), large);
  HDC dc = GetDC(header);
  HGDIOBJ old = SelectObject(dc, large);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(header, dc);
  RECT r;
  GetWindowRect(header, &r);
  EXPECT_EQ(r.bottom - r.top, tm.tmHeight + 6) << "the list laid itself out again with the large font";
  EXPECT_EQ(tm.tmHeight >= 19, true);
  RECT first{LVIR_BOUNDS, 0, 0, 0};
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<LPWSTR>(u"row");
  SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
  SendMessageW(list, LVM_GETITEMRECT, 0, LPARAM(&first));
  EXPECT_EQ(first.top, r.bottom - r.top) << "rows start below the header";
}

TEST_F(ListViewCtrlTest, HeaderShowsGradientLineSeparatorsAndIndentedTitles) {
  CQuorListViewCtrl* control = Skinned(List(LVS_REPORT));
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(control->GetHeader(), &image));
  const int h = image.height;
  ASSERT_GT(h, 12);
  EXPECT_EQ(At(image, 250, 0), kTop) << "the gradient's first row, right of the columns";
  for (int y = 1; y < h - 1; ++y) {
    EXPECT_EQ(At(image, 250, y) & 0xFFFF00, kTop & 0xFFFF00) << "red and green stay, row " << y;
    EXPECT_GE(At(image, 250, y) & 0xFF, At(image, 250, y - 1) & 0xFF) << "blue grows down, row " << y;
  }
  EXPECT_GT(At(image, 250, h - 2) & 0xFF, 0xA0u);
  EXPECT_EQ(At(image, 30, h - 1), kLine) << "the bottom line";
  const int middle = h / 2;
  for (int right : {80, 150, 240}) {
    for (int y = middle - 4; y < middle + 4; ++y) EXPECT_EQ(At(image, right - 1, y), kLine) << right << "," << y;
    EXPECT_NE(At(image, right - 1, middle - 6), kLine) << "8 pixels long";
    EXPECT_NE(At(image, right, middle), kLine) << "one pixel left of the edge";
  }
  // The first title's ink starts 10 pixels in (at most a glyph's side bearing more).
  int firstInk = -1;
  for (int x = 0; x < 78 && firstInk < 0; ++x)
    for (int y = 1; y < h - 1; ++y)
      if (At(image, x, y) != At(image, 250, y)) {
        firstInk = x;
        break;
      }
  EXPECT_GE(firstInk, 10);
  EXPECT_LE(firstInk, 13);
}

// At twice the library's scale the header's fonts and separators are twice as large, as
// the rows' font is at twice the DPI.
TEST_F(ListViewCtrlTest, HeaderFollowsTheLibraryScale) {
  const double scaleX = CQuorLib::m_ScaleX, scaleY = CQuorLib::m_ScaleY;
  CQuorLib::m_ScaleX = CQuorLib::m_ScaleY = 2.0;
  CQuorListViewCtrl* control = Skinned(List(LVS_REPORT));
  LOGFONTW large{}, small{};
  GetObjectW(control->GetHeaderSkin()->GetLargeFont(), sizeof(large), &large);
  GetObjectW(control->GetHeaderSkin()->GetSmallFont(), sizeof(small), &small);
  talix::host::CapturedImage image;
  const bool captured = talix::host::CaptureWindow(control->GetHeader(), &image);
  CQuorLib::m_ScaleX = scaleX;
  CQuorLib::m_ScaleY = scaleY;
  EXPECT_EQ(std::abs(large.lfHeight), 2 * CQuorListViewHeaderSkin::kLargeFontHeight);
  EXPECT_EQ(std::abs(small.lfHeight), 2 * CQuorListViewHeaderSkin::kSmallFontHeight);
  ASSERT_TRUE(captured);
  // The last column's separator: the larger titles reach over the narrow first two.
  const int middle = image.height / 2;
  for (int y = middle - 8; y <= middle + 8; ++y) EXPECT_EQ(At(image, 239, y), kLine) << y;
  EXPECT_NE(At(image, 239, middle - 9), kLine) << "16 pixels long";
  EXPECT_NE(At(image, 239, middle + 9), kLine);
}

TEST_F(ListViewCtrlTest, SeparatorLongerThanTheHeaderCoversItsHeight) {
  CQuorListViewCtrl* control = Skinned(List(LVS_REPORT), 200);
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(control->GetHeader(), &image));
  for (int y = 0; y < image.height; ++y) EXPECT_EQ(At(image, 79, y), kLine) << "row " << y;
}

TEST_F(ListViewCtrlTest, ListWithoutHeaderGetsOnlyTheBlackBackground) {
  HWND list = List(LVS_REPORT | LVS_NOCOLUMNHEADER);
  CQuorListViewCtrl* control = Skinned(list);
  EXPECT_EQ(control->GetHeader(), nullptr);
  EXPECT_EQ(control->GetHeaderSkin(), nullptr);
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(list, &image));
  EXPECT_EQ(At(image, 150, 100), 0u) << "erased black";
  EXPECT_EQ(At(image, 20, 20), 0u);
}

TEST_F(ListViewCtrlTest, HeaderGetsItsProcedureBackWhenTheControlLetsGoOrGoes) {
  HWND list = List(LVS_REPORT);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const LONG_PTR nativeProc = GetWindowLongPtrW(header, GWLP_WNDPROC);
  Skinned(list);
  EXPECT_NE(GetWindowLongPtrW(header, GWLP_WNDPROC), nativeProc);
  EXPECT_EQ(control_->UnsubclassWindow(), list);
  EXPECT_EQ(GetWindowLongPtrW(header, GWLP_WNDPROC), nativeProc);
  EXPECT_EQ(GetWindowLongPtrW(header, GWLP_USERDATA), 0);
  control_.reset();
  // The header paints with its own procedure; nothing reaches the deleted object.
  RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(IsWindow(list));

  Skinned(list);
  EXPECT_NE(GetWindowLongPtrW(header, GWLP_WNDPROC), nativeProc);
  control_.reset();
  EXPECT_FALSE(IsWindow(list)) << "the control destroys the list it still holds";
  EXPECT_FALSE(IsWindow(header));
}

// The outline's corner boxes stand at the window's edges without the edit outline's extra
// pixel: with a one-pixel border its top and left sides run along the first inner row and
// column, and its bottom and right sides along the window's far edges, on pixel borders
// that this rasteriser leaves outside the window (only the corner arcs show there).
TEST_F(ListViewCtrlTest, OutlineSkinDrawsItsBoxFromTheBorderWidths) {
  HWND list = List(LVS_REPORT | WS_BORDER);
  Skinned(list);
  RECT window, client;
  GetWindowRect(list, &window);
  GetClientRect(list, &client);
  const int cx = window.right - window.left, cy = window.bottom - window.top;
  ASSERT_EQ(cx - client.right, 2) << "a one-pixel border on each side";
  talix::testing::DibSurface surface(cx, cy, 0x000000);
  CQuorGraphics graphics(surface.dc());
  control_->GetSkin()->Draw(control_.get(), &graphics, cx, cy);
  const uint32_t outline = 0x9A9B9B;
  for (int x = 1; x < cx; ++x) EXPECT_EQ(surface.At(x, 1), outline) << "top side, x " << x;
  for (int y = 1; y < cy; ++y) EXPECT_EQ(surface.At(1, y), outline) << "left side, y " << y;
  for (int x = 0; x < cx; ++x) EXPECT_EQ(surface.At(x, 0), 0u) << "row 0, x " << x;
  for (int y = 0; y < cy; ++y) EXPECT_EQ(surface.At(0, y), 0u) << "column 0, y " << y;
  EXPECT_EQ(surface.At(cx - 1, cy - 1), outline) << "the bottom-right arc";
  EXPECT_EQ(surface.At(cx / 2, cy - 1), 0u) << "the bottom side lies outside";
  EXPECT_EQ(surface.At(cx - 1, cy / 2), 0u) << "the right side lies outside";
  EXPECT_EQ(surface.At(cx / 2, cy / 2), 0u) << "nothing inside";
}

TEST_F(ListViewCtrlTest, MakingFillingAndDestroyingSkinnedListsLeavesNothingBehind) {
  for (int round = 0; round < 100; ++round) {
    HWND list = List(LVS_REPORT);
    Skinned(list);
    for (int i = 0; i < 20; ++i) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = i;
      item.pszText = const_cast<LPWSTR>(u"row");
      SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item));
    }
    UpdateWindow(host_);
    control_.reset();  // destroys the list it holds
  }
  // The counts are checked when the test ends.
}

TEST_F(ListViewCtrlTest, ASkinSetByTheHostIsBorrowedNotDeleted) {
  Skinned(List(LVS_REPORT));
  auto other = std::make_unique<CQuorListViewCtrl>();
  ASSERT_TRUE(other->SubclassWindow(List(LVS_REPORT)));
  other->SetSkin(control_->GetSkin());  // shares the first control's outline skin
  other.reset();                        // deletes only the skin it made
  ASSERT_NE(control_->GetSkin(), nullptr);
  EXPECT_TRUE(control_->GetSkin()->IsValid()) << "still alive";
}

}  // namespace
