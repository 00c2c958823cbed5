// Pixels of the owner-drawn popup items and of the button looks, drawn into memory
// surfaces; the sizes the items ask for.
#include "menubar_fixture.h"

#include "draw/QuorGraphics.h"
#include "tests/support/dib_surface.h"

#include <string>

namespace menubartest {
namespace {

using talix::testing::DibSurface;

constexpr int kWidth = 200, kHeight = 18;
constexpr uint32_t kItem = 0x000000, kSelected = 0x646464, kSubSelected = 0xCDCDCD;
constexpr uint32_t kText = 0xCDCDCD, kGreyText = 0x808080, kMark = 0xCDCDCD;
constexpr uint32_t kSurface = 0x123456;  // what the surface held before the item was drawn
constexpr uint32_t kUnseen = 0xFFFFFFFF;  // a label drawn in its background's colour

struct ItemCase {
  const char* name;
  HMENU (*menu)(HMENU top);
  UINT id;
  UINT state;  // ODS_*
  uint32_t background;
  uint32_t text;     // colour the label is drawn in (kUnseen: not looked for)
  uint32_t arrow;    // colour of the submenu arrow, or kItem for none
};

HMENU File(HMENU top) { return GetSubMenu(top, 0); }
HMENU Edit(HMENU top) { return GetSubMenu(top, 1); }
HMENU Recent(HMENU top) { return GetSubMenu(GetSubMenu(top, 0), 3); }

class SkinnedMenuItemDrawTest : public SkinnedMenuBarTest {
 protected:
  // Sends WM_DRAWITEM for item `id` of `menu` over a surface filled with kSurface.
  void Draw(DibSurface& surface, HMENU menu, UINT id, UINT state,
            RECT item = {0, 0, kWidth, kHeight}) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = id;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = reinterpret_cast<HWND>(menu);
    draw.hDC = surface.dc();
    draw.rcItem = item;
    EXPECT_EQ(SendMessageW(bar_->m_hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), 1);
  }
  // Columns of the item (from `from` on) holding a pixel of `colour`.
  static std::vector<int> ColumnsOf(const DibSurface& surface, uint32_t colour, int from = 0,
                                    int rows = kHeight) {
    std::vector<int> columns;
    for (int x = from; x < kWidth; ++x)
      for (int y = 0; y < rows; ++y)
        if (surface.At(x, y) == colour) {
          columns.push_back(x);
          break;
        }
    return columns;
  }
};

// The check mark or radio bullet as DrawFrameControl makes it: a cx x cy mask whose 0 bits
// are the glyph.
std::vector<bool> Glyph(UINT kind) {
  const int cx = GetSystemMetrics(SM_CXMENUCHECK), cy = GetSystemMetrics(SM_CYMENUCHECK);
  DibSurface mask(cx, cy, 0xFFFFFF);
  RECT all{0, 0, cx, cy};
  DrawFrameControl(mask.dc(), &all, DFC_MENU, kind);
  std::vector<bool> glyph;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) glyph.push_back(mask.At(x, y) == 0);
  return glyph;
}

// The glyph read back from an item drawn at rcItem (0, 0, ...) of height kHeight.
std::vector<bool> MarkOf(const DibSurface& surface) {
  const int cx = GetSystemMetrics(SM_CXMENUCHECK), cy = GetSystemMetrics(SM_CYMENUCHECK);
  const int top = kHeight / 2 - cy / 2;
  std::vector<bool> glyph;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) glyph.push_back(surface.At(2 + x, top + y) == kMark);
  return glyph;
}

TEST_F(SkinnedMenuItemDrawTest, EachItemKindHasItsBackgroundTextAndArrow) {
  const ItemCase cases[] = {
      {"normal", File, kOpen, 0, kItem, kText, kItem},
      {"selected", File, kOpen, ODS_SELECTED, kSelected, kText, kItem},
      {"selected nested", Recent, kRecentFile, ODS_SELECTED, kSubSelected, kUnseen, kItem},
      {"grayed under the cursor", Edit, kLocked, ODS_SELECTED | ODS_GRAYED, kItem, kGreyText,
       kItem},
      {"submenu", File, 0, 0, kItem, kText, 0xCDCDCD},
      {"grayed submenu", File, 0, ODS_GRAYED, kItem, kGreyText, 0x808080},
  };
  MakeBar();
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    HMENU menu = c.menu(menu_);
    UINT id = c.id;
    if (std::string(c.name).find("submenu") != std::string::npos)
      id = UINT(reinterpret_cast<UINT_PTR>(Recent(menu_)));
    DibSurface surface(kWidth, kHeight, kSurface);
    Draw(surface, menu, id, c.state);
    // Background at the corners and in the gap between the mark column and the text.
    EXPECT_EQ(surface.At(0, 0), c.background);
    EXPECT_EQ(surface.At(kWidth - 1, kHeight - 1), c.background);
    EXPECT_EQ(surface.At(1, kHeight / 2), c.background);
    // The label starts after the check column.
    if (c.text != kUnseen) {
      const std::vector<int> text = ColumnsOf(surface, c.text);
      ASSERT_FALSE(text.empty());
      EXPECT_GE(text.front(), GetSystemMetrics(SM_CXMENUCHECK) + 4);
    }
    // The arrow: corners (right - 8, mid), (right - 11, mid +- 3), pixel centres inside.
    const int mid = kHeight / 2;
    if (c.arrow != kItem) {
      EXPECT_EQ(surface.At(kWidth - 10, mid), c.arrow);
      EXPECT_EQ(surface.At(kWidth - 11, mid - 2), c.arrow);
      EXPECT_EQ(surface.At(kWidth - 11, mid + 1), c.arrow);
      EXPECT_EQ(surface.At(kWidth - 7, mid), c.background);
      EXPECT_EQ(surface.At(kWidth - 12, mid), c.background);
    } else {
      EXPECT_EQ(surface.At(kWidth - 10, mid), c.background);
    }
  }
}

TEST_F(SkinnedMenuItemDrawTest, SeparatorIsALineAcrossTheMiddle) {
  MakeBar();
  DibSurface surface(kWidth, 8, kSurface);
  Draw(surface, File(menu_), 0, 0, RECT{0, 0, kWidth, 8});
  for (int x : {0, 1, kWidth / 2, kWidth - 1}) {
    EXPECT_EQ(surface.At(x, 4), 0x505050u) << x;
    EXPECT_EQ(surface.At(x, 3), kItem) << x;
    EXPECT_EQ(surface.At(x, 5), kItem) << x;
  }
}

// Checked items show the check mark, radio items the bullet, each in light grey on the
// item's background, 2 pixels in from the item's left edge.
TEST_F(SkinnedMenuItemDrawTest, CheckedItemsShowTheirOwnMark) {
  struct Case {
    const char* name;
    UINT id;
    UINT glyph;
  };
  MakeBar();
  for (const Case& c : {Case{"check", kWrap, UINT(DFCS_MENUCHECK)},
                        Case{"radio", kRight, UINT(DFCS_MENUBULLET)}}) {
    SCOPED_TRACE(c.name);
    DibSurface surface(kWidth, kHeight, kSurface);
    Draw(surface, Edit(menu_), c.id, 0);
    const std::vector<bool> expected = Glyph(c.glyph);
    ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0);
    EXPECT_EQ(MarkOf(surface), expected);
  }
  // An unchecked radio item shows no mark.
  DibSurface plain(kWidth, kHeight, kSurface);
  Draw(plain, Edit(menu_), kLeft, 0);
  const std::vector<bool> none = MarkOf(plain);
  EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

// "Name\tShortcut": the shortcut ends 4 pixels before the item's right edge.
TEST_F(SkinnedMenuItemDrawTest, ShortcutIsRightAlignedFourPixelsBeforeTheEdge) {
  MakeBar();
  DibSurface surface(kWidth, kHeight, kSurface);
  Draw(surface, File(menu_), kNew, 0);
  const std::vector<int> text = ColumnsOf(surface, kText);
  ASSERT_FALSE(text.empty());
  EXPECT_LT(text.back(), kWidth - 4);
  EXPECT_GE(text.back(), kWidth - 4 - 3);  // the last glyph's ink ends near its advance
  // And there is a gap between the name and the shortcut.
  bool gap = false;
  for (size_t i = 1; i < text.size(); ++i) gap = gap || text[i] - text[i - 1] > 40;
  EXPECT_TRUE(gap);
}

// The platform may draw its own arrow after WM_DRAWITEM: the item is clipped away.
TEST_F(SkinnedMenuItemDrawTest, TheDrawnItemIsExcludedFromTheClip) {
  MakeBar();
  DibSurface surface(kWidth, 2 * kHeight, kSurface);
  Draw(surface, File(menu_), kOpen, 0);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RECT all{0, 0, kWidth, 2 * kHeight};
  FillRect(surface.dc(), &all, white);
  EXPECT_EQ(surface.At(0, 0), kItem);
  EXPECT_EQ(surface.At(0, kHeight), 0xFFFFFFu);
}

TEST_F(SkinnedMenuBarTest, ItemsMeasureEighteenAndSeparatorsEight) {
  MakeBar();
  MEASUREITEMSTRUCT separator{ODT_MENU, 0, 0, 0, 0, 0};
  SendMessageW(bar_->m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&separator));
  EXPECT_EQ(separator.itemHeight, 8u);
  EXPECT_EQ(separator.itemWidth, 0u);

  MEASUREITEMSTRUCT item{ODT_MENU, 0, kNew, 0, 0, 0};
  SendMessageW(bar_->m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.itemHeight, 18u);
  CQuorMenuBarSkin skin;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, skin.GetFont());
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, u"&New\tCtrl+N", -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  ASSERT_GT(extent.right, 0);
  EXPECT_EQ(item.itemWidth, UINT(GetSystemMetrics(SM_CXMENUCHECK) + int(extent.right * 1.2) + 8));

  // A request that is not the menu's is left alone.
  MEASUREITEMSTRUCT other{};
  other.CtlType = ODT_BUTTON;
  other.itemID = kNew;
  other.itemWidth = 77;
  SendMessageW(bar_->m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(other.itemHeight, 0u);
  EXPECT_EQ(other.itemWidth, 77u);
}

// The three looks: a vertical gradient without the two top corner pixels, and for the
// hot look without the bottom ones too; the normal look leaves the surface as it was.
TEST_F(SkinnedMenuBarTest, ButtonLooksAreGradientsWithClippedCorners) {
  struct Case {
    int state;
    uint32_t top, bottom;
    bool bottomCornersClipped;
  };
  const Case cases[] = {
      {1, 0x413E3D, 0x3E3B39, true},
      {2, 0x5F5F5F, 0x4E4E4E, false},
  };
  CQuorMenuBarButtonSkin skin;
  skin.Load();
  ASSERT_TRUE(skin.IsValid());
  constexpr int cx = 40, cy = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    DibSurface surface(cx, cy, kSurface);
    CQuorGraphics graphics(surface.dc());
    skin.State(c.state).Draw(nullptr, &graphics, cx, cy);
    EXPECT_EQ(surface.At(0, 0), kSurface);
    EXPECT_EQ(surface.At(cx - 1, 0), kSurface);
    EXPECT_EQ(surface.At(1, 0), c.top);
    EXPECT_EQ(surface.At(cx - 2, 0), c.top);
    EXPECT_EQ(surface.At(cx / 2, 0), c.top);
    const uint32_t corner = c.bottomCornersClipped ? kSurface : surface.At(1, cy - 1);
    EXPECT_EQ(surface.At(0, cy - 1), corner);
    EXPECT_EQ(surface.At(cx - 1, cy - 1), corner);
    EXPECT_NE(surface.At(1, cy - 1), kSurface);
  }
  DibSurface normal(cx, cy, kSurface);
  CQuorGraphics graphics(normal.dc());
  skin.State(0).Draw(nullptr, &graphics, cx, cy);
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) ASSERT_EQ(normal.At(x, y), kSurface) << x << "," << y;
}

// The label is centred in white.
TEST_F(SkinnedMenuBarTest, ButtonLabelIsCentredInTheLabelColour) {
  CQuorMenuBarButtonSkin skin;
  skin.Load();
  skin.SetLabelText(u"&File");
  constexpr int cx = 60, cy = 22;
  DibSurface surface(cx, cy, 0);
  CQuorGraphics graphics(surface.dc());
  skin.Draw(nullptr, &graphics, cx, cy);
  int left = cx, right = -1, top = cy, bottom = -1;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x)
      if (surface.At(x, y) == 0xFFFFFF) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no label pixel";
  // The ink lies in the text's cell, centred in the button.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, skin.GetFont());
  RECT cell{0, 0, 0, 0};
  DrawTextW(dc, u"&File", -1, &cell, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const int cellLeft = (cx - cell.right) / 2, cellTop = (cy - cell.bottom) / 2;
  EXPECT_GE(left, cellLeft - 1);
  EXPECT_LE(left, cellLeft + 3);
  EXPECT_LE(right, cellLeft + cell.right);
  EXPECT_GE(top, cellTop - 1);
  EXPECT_LE(bottom, cellTop + cell.bottom);
}

}  // namespace
}  // namespace menubartest
