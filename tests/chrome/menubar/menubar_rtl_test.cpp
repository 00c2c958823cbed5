// A mirrored bar: its popups hang from the buttons' right edges and are laid out right to
// left, so the open popup is the mirror of the left-to-right one (text runs aside).
#include "menubar_fixture.h"

namespace menubartest {
namespace {

namespace host = talix::host;

struct OpenPopup {
  RECT button{};
  RECT popup{};
  LONG exStyle = 0;
  host::CapturedImage image;
};

class MirroredSkinnedMenuBarTest : public SkinnedMenuBarTest {
 protected:
  // Opens the Edit popup of a bar in a host of the given layout and keeps its picture.
  OpenPopup Open(bool rightToLeft) {
    host_ = MakeHost(rightToLeft ? WS_EX_LAYOUTRTL : 0);
    menu_ = MakeMenu();
    bar_ = std::make_unique<CQuorMenuBarCtrl>();
    OpenPopup open;
    if (!bar_->Create(menu_, host_, POINT{0, 0}, nullptr)) return open;
    host::PumpMessagesUntilIdle();
    open.button = ButtonRect(1);
    const POINT centre = ButtonCentre(1);
    host::Click(centre.x, centre.y);
    Run({[&open](const host::ModalIdle& idle) {
      GetWindowRect(idle.window, &open.popup);
      open.exStyle = GetWindowLongW(idle.window, GWL_EXSTYLE);
      host::CaptureWindow(idle.window, &open.image);
      EndMenu();
    }});
    bar_.reset();
    DestroyMenu(menu_);
    menu_ = nullptr;
    return open;
  }
};

TEST_F(MirroredSkinnedMenuBarTest, PopupHangsFromTheRightEdgeAndIsTheMirrorImage) {
  const OpenPopup ltr = Open(false);
  const OpenPopup rtl = Open(true);
  ASSERT_GT(ltr.image.width, 0);
  EXPECT_EQ(ltr.popup.left, ltr.button.left);
  EXPECT_EQ(rtl.popup.right, rtl.button.right);
  EXPECT_EQ(rtl.popup.top, rtl.button.bottom);
  EXPECT_FALSE(ltr.exStyle & WS_EX_LAYOUTRTL);
  EXPECT_TRUE(rtl.exStyle & WS_EX_LAYOUTRTL);
  ASSERT_EQ(rtl.image.width, ltr.image.width);
  ASSERT_EQ(rtl.image.height, ltr.image.height);
  // Outside the text columns (the check column and the right margin, each side), the
  // pictures are mirrors: frame, backgrounds, check mark and radio bullet.
  const int w = ltr.image.width, textLeft = 3 + GetSystemMetrics(SM_CXMENUCHECK) + 4;
  int compared = 0, differing = 0;
  for (int y = 0; y < ltr.image.height; ++y)
    for (int x = 0; x < w; ++x) {
      if (x >= textLeft && x < w - 8) continue;
      ++compared;
      if (ltr.image.At(x, y) != rtl.image.At(w - 1 - x, y)) ++differing;
    }
  EXPECT_GT(compared, 0);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace menubartest
