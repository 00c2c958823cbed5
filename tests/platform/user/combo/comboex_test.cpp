// ComboBoxEx32: items with images, indent and values through COMBOBOXEXITEMW, the inner
// combo box, its notifications as the outer window's, and the images drawn in the field
// and, indented, in the list.
#include "combo_fixture.h"

#include <talix/host_capture.h>
#include <win/commctrl.h>

namespace talix::testing {
namespace {

constexpr COLORREF kRed = RGB(220, 20, 20);
constexpr COLORREF kGreen = RGB(20, 200, 20);

class ComboExTest : public ComboTest {
 protected:
  void TearDown() override {
    if (images_) ImageList_Destroy(images_);
    for (HBITMAP b : bitmaps_) DeleteObject(b);
    ComboTest::TearDown();
  }

  HWND ComboEx(DWORD kind) {
    HWND h = CreateWindowExW(0, WC_COMBOBOXEXW, u"", WS_CHILD | WS_VISIBLE | kind, 10, 10, 180,
                             150, parent_, HMENU(intptr_t(kComboId)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
  }
  static LRESULT Insert(HWND ex, INT_PTR at, const char16_t* text, int image, int indent,
                        LPARAM value = 0) {
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
    item.iItem = at;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = item.iSelectedImage = image;
    item.iIndent = indent;
    item.lParam = value;
    return SendMessageW(ex, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  // A 16 x 16 image list of a red and a green square.
  HIMAGELIST Images() {
    images_ = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
    for (COLORREF colour : {kRed, kGreen}) {
      HDC screen = GetDC(nullptr);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
      ReleaseDC(nullptr, screen);
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, bitmap);
      HBRUSH brush = CreateSolidBrush(colour);
      RECT all{0, 0, 16, 16};
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      SelectObject(dc, old);
      DeleteDC(dc);
      ImageList_Add(images_, bitmap, nullptr);
      bitmaps_.push_back(bitmap);
    }
    return images_;
  }
  static uint32_t Pixel(HWND hwnd, int x, int y) {
    Pump();
    HWND top = GetAncestor(hwnd, GA_ROOT);
    host::CapturedImage image;
    EXPECT_TRUE(host::CaptureWindow(top, &image));
    POINT pt{x, y};
    MapWindowPoints(hwnd, top, &pt, 1);
    return image.At(pt.x, pt.y) & 0xFFFFFF;
  }
  static uint32_t Rgb(COLORREF c) {
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
  }

  HIMAGELIST images_ = nullptr;
  std::vector<HBITMAP> bitmaps_;
};

TEST_F(ComboExTest, ItemsKeepImagesIndentAndValues) {
  HWND ex = ComboEx(CBS_DROPDOWNLIST);
  EXPECT_EQ(Insert(ex, -1, u"apple", 0, 1, 11), 0);
  EXPECT_EQ(Insert(ex, -1, u"pear", 1, 2, 22), 1);
  EXPECT_EQ(Insert(ex, 0, u"fig", 1, 0, 33), 0);
  EXPECT_EQ(Insert(ex, 9, u"far", 0, 0), -1) << "past the end";
  EXPECT_EQ(SendMessageW(ex, CB_ADDSTRING, 0, LPARAM(u"plain")), CB_ERR);
  EXPECT_EQ(SendMessageW(ex, CB_GETCOUNT, 0, 0), 3);

  WCHAR text[4] = {};
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_INDENT | CBEIF_LPARAM;
  item.iItem = 1;
  item.pszText = text;
  item.cchTextMax = 4;
  ASSERT_TRUE(SendMessageW(ex, CBEM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(std::u16string(text), u"app") << "cut to the buffer and terminated";
  EXPECT_EQ(item.iImage, 0);
  EXPECT_EQ(item.iIndent, 1);
  EXPECT_EQ(item.lParam, 11);

  item.iItem = -1;  // the chosen item: none yet
  EXPECT_FALSE(SendMessageW(ex, CBEM_GETITEMW, 0, LPARAM(&item)));
  SendMessageW(ex, CB_SETCURSEL, 2, 0);
  ASSERT_TRUE(SendMessageW(ex, CBEM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(item.lParam, 22);

  EXPECT_EQ(SendMessageW(ex, CBEM_DELETEITEM, 0, 0), 2);
  item.iItem = 0;
  ASSERT_TRUE(SendMessageW(ex, CBEM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(item.lParam, 11) << "the values follow their items";
  SendMessageW(ex, CB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(SendMessageW(ex, CBEM_GETITEMW, 0, LPARAM(&item)));
}

TEST_F(ComboExTest, InnerComboBoxAndEdit) {
  for (DWORD kind : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
    HWND ex = ComboEx(kind);
    HWND inner = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETCOMBOCONTROL, 0, 0));
    ASSERT_TRUE(IsWindow(inner));
    EXPECT_EQ(GetParent(inner), ex);
    WCHAR name[32] = {};
    GetClassNameW(inner, name, 32);
    EXPECT_EQ(std::u16string(name), u"ComboBox");
    EXPECT_TRUE(GetWindowLongW(inner, GWL_STYLE) & CBS_OWNERDRAWFIXED);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETEDITCONTROL, 0, 0));
    EXPECT_EQ(edit != nullptr, kind == CBS_DROPDOWN);
    if (edit) {
      EXPECT_EQ(GetParent(edit), inner);
    }
    RECT outer{}, innerRect{};
    GetWindowRect(ex, &outer);
    GetWindowRect(inner, &innerRect);
    EXPECT_EQ(outer.bottom - outer.top, innerRect.bottom - innerRect.top)
        << "as tall as the inner field";
    DestroyWindow(ex);
    Pump();
  }
}

TEST_F(ComboExTest, InnerNotificationsReachTheParentAsTheOuterWindows) {
  HWND ex = ComboEx(CBS_DROPDOWNLIST);
  Insert(ex, -1, u"one", 0, 0);
  Insert(ex, -1, u"two", 0, 0);
  SetFocus(ex);
  Pump();
  ComboRecord().commands.clear();
  Press(VK_DOWN);
  ASSERT_FALSE(ComboRecord().commands.empty());
  const auto [wParam, lParam] = ComboRecord().commands.back();
  EXPECT_EQ(HIWORD(wParam), CBN_SELCHANGE);
  EXPECT_EQ(LOWORD(wParam), kComboId);
  EXPECT_EQ(reinterpret_cast<HWND>(lParam), ex);
  EXPECT_EQ(SendMessageW(ex, CB_GETCURSEL, 0, 0), 0);
}

// The field shows the chosen item's image at the left; list rows move it right by 10
// pixels per indent step.
TEST_F(ComboExTest, ImagesInTheFieldAndIndentedInTheList) {
  HWND ex = ComboEx(CBS_DROPDOWNLIST);
  SendMessageW(ex, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(Images()));
  EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(ex, CBEM_GETIMAGELIST, 0, 0)), images_);
  Insert(ex, -1, u"red", 0, 0);
  Insert(ex, -1, u"green", 1, 2);
  SendMessageW(ex, CB_SETCURSEL, 1, 0);
  HWND inner = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETCOMBOCONTROL, 0, 0));
  const RECT field = Info(inner).rcItem;
  const int middle = (field.top + field.bottom) / 2;
  EXPECT_EQ(Pixel(inner, field.left + 2 + 8, middle), Rgb(kGreen)) << "no indent in the field";

  SendMessageW(ex, CB_SHOWDROPDOWN, TRUE, 0);
  HWND list = Info(inner).hwndList;
  RECT row0{}, row1{};
  SendMessageW(list, LB_GETITEMRECT, 0, LPARAM(&row0));
  SendMessageW(list, LB_GETITEMRECT, 1, LPARAM(&row1));
  const int y0 = (row0.top + row0.bottom) / 2, y1 = (row1.top + row1.bottom) / 2;
  EXPECT_EQ(Pixel(list, row0.left + 2 + 8, y0), Rgb(kRed));
  EXPECT_EQ(Pixel(list, row1.left + 2 + 20 + 8, y1), Rgb(kGreen));
  EXPECT_NE(Pixel(list, row1.left + 2 + 4, y1), Rgb(kGreen)) << "indented by two steps";
  SendMessageW(ex, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
}  // namespace talix::testing
