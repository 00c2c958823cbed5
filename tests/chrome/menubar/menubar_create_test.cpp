// What Create makes: the buttons' places and ids, the Alt accelerators, the owner-drawn
// menu; and the leak check over many bars.
#include "menubar_fixture.h"

#include <string>

namespace menubartest {
namespace {

namespace host = talix::host;

std::vector<ACCEL> Entries(HACCEL table) {
  const int count = table ? CopyAcceleratorTableW(table, nullptr, 0) : 0;
  std::vector<ACCEL> entries(size_t(count), ACCEL{});
  if (count) CopyAcceleratorTableW(table, entries.data(), count);
  return entries;
}

MENUITEMINFOW TypeAndData(HMENU menu, int position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
  GetMenuItemInfoW(menu, UINT(position), TRUE, &info);
  return info;
}

TEST_F(SkinnedMenuBarTest, ButtonsStandInARowWithTheirIdsAndAltKeys) {
  MakeBar();
  ASSERT_EQ(bar_->GetButtonCount(), 3);
  RECT bar{};
  GetWindowRect(bar_->m_hWnd, &bar);
  EXPECT_EQ(bar.bottom - bar.top, 30);
  EXPECT_EQ(bar.right - bar.left, 480);
  EXPECT_EQ(GetDlgCtrlID(bar_->m_hWnd), 0x0FFF);
  int expectedLeft = 11;
  for (int i = 0; i < 3; ++i) {
    HWND button = bar_->GetButton(i)->m_hWnd;
    RECT r = ButtonRect(i);
    MapWindowPoints(nullptr, bar_->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, expectedLeft) << i;
    EXPECT_EQ(r.top, 5) << i;
    EXPECT_EQ(GetDlgCtrlID(button), 4096 + i);
    expectedLeft = r.right + 6;
  }
  const std::vector<ACCEL> entries = Entries(bar_->GetAcceleratorTable());
  ASSERT_EQ(entries.size(), 3u);
  const WORD keys[] = {'F', 'E', 'H'};
  for (WORD i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].fVirt, FALT | FVIRTKEY);
    EXPECT_EQ(entries[i].key, keys[i]);
    EXPECT_EQ(entries[i].cmd, i);
  }
}

// The key after "&" is a virtual key: letters in either case name their key, "&&" is a
// literal ampersand, and anything else (a trailing "&", punctuation, other scripts) makes
// no accelerator.
TEST_F(SkinnedMenuBarTest, MnemonicsBecomeVirtualKeysOnlyWhenTheyNameOne) {
  struct Case {
    const char16_t* text;
    WORD key;  // 0: no accelerator
  };
  const Case cases[] = {
      {u"&file", 'F'},     {u"&View", 'V'},  {u"Save && &quit", 'Q'}, {u"&&Only", 0},
      {u"Trailing&", 0},   {u"&2 Pages", '2'}, {u"&\u00dcber", 0},     {u"&.Dot", 0},
  };
  host_ = MakeHost();
  menu_ = CreateMenu();
  for (const Case& c : cases) AppendMenuW(menu_, MF_STRING, 1, c.text);
  bar_ = std::make_unique<CQuorMenuBarCtrl>();
  ASSERT_TRUE(bar_->Create(menu_, host_, POINT{0, 0}, nullptr));
  std::vector<ACCEL> expected;
  for (WORD i = 0; i < WORD(std::size(cases)); ++i)
    if (cases[i].key) expected.push_back(ACCEL{FALT | FVIRTKEY, cases[i].key, i});
  const std::vector<ACCEL> entries = Entries(bar_->GetAcceleratorTable());
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key) << i;
    EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
    EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << i;
  }
}

// Every item below the top level becomes owner-drawn with its level as item data; radio
// items and separators keep their kind.
TEST_F(SkinnedMenuBarTest, PopupItemsBecomeOwnerDrawnAndKeepRadioAndSeparator) {
  MakeBar();
  HMENU file = GetSubMenu(menu_, 0), edit = GetSubMenu(menu_, 1);
  HMENU recent = GetSubMenu(file, 3);
  struct Case {
    HMENU menu;
    int position;
    UINT type;
    ULONG_PTR data;
  };
  const Case cases[] = {
      {file, 0, MFT_OWNERDRAW, 0},
      {file, 2, MFT_OWNERDRAW | MFT_SEPARATOR, 0},
      {file, 3, MFT_OWNERDRAW, 0},
      {recent, 0, MFT_OWNERDRAW, 1},
      {edit, 1, MFT_OWNERDRAW, 0},
      {edit, 2, MFT_OWNERDRAW | MFT_RADIOCHECK, 0},
      {edit, 3, MFT_OWNERDRAW | MFT_RADIOCHECK, 0},
  };
  for (const Case& c : cases) {
    const MENUITEMINFOW info = TypeAndData(c.menu, c.position);
    EXPECT_EQ(info.fType, c.type) << c.position;
    EXPECT_EQ(info.dwItemData, c.data) << c.position;
  }
  // The top level keeps its own type; texts survive for measuring and drawing.
  EXPECT_EQ(TypeAndData(menu_, 0).fType, UINT(MFT_STRING));
  WCHAR text[32] = {};
  EXPECT_GT(GetMenuStringW(file, 0, text, 32, MF_BYPOSITION), 0);
  EXPECT_EQ(std::u16string(text), u"&New\tCtrl+N");
}

TEST_F(SkinnedMenuBarTest, CreatingAndDestroyingHundredBarsLeavesNothingBehind) {
  for (int round = 0; round < 100; ++round) {
    MakeBar();
    if (round % 25 == 0) {
      const POINT centre = ButtonCentre(round % 3);
      host::Click(centre.x, centre.y);
      Run({[](const talix::host::ModalIdle&) { host::KeyPress(VK_ESCAPE); }});
      ASSERT_EQ(opened_.size(), size_t(round / 25 + 1));
    }
    DestroyWindow(host_);
    bar_.reset();
    DestroyMenu(menu_);
    menu_ = nullptr;
  }
  host::PumpMessagesUntilIdle();
  // TearDown compares windows, GDI objects, menus, hooks and accelerator tables.
}

}  // namespace
}  // namespace menubartest
