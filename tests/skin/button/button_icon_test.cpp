// Where a common button shows its icon: centred in the button, moved one pixel right and
// down in the pushed states, in both layouts. The icon (data/button.rc) is made of two
// colours found nowhere in the button's own pictures, so its pixels are found exactly, and
// the transparent corners of the button never count.
#include "button_fixture.h"

#include "frame/QuorLib.h"

#include <algorithm>
#include <tuple>

namespace buttontest {
namespace {

// data/icon.png: 7 x 5, opaque; columns 0 and 1 kIconLeft, columns 2 to 6 kIconRest.
constexpr UINT kIconId = 901;
constexpr int kIconWidth = 7, kIconHeight = 5, kIconLeftColumns = 2;
constexpr uint32_t kIconLeft = 0xF010E0, kIconRest = 0x10E0F0;

struct IconPixel {
  int x, y;
  uint32_t rgb;
  bool operator<(const IconPixel& o) const { return std::tie(y, x, rgb) < std::tie(o.y, o.x, o.rgb); }
  bool operator==(const IconPixel& o) const { return x == o.x && y == o.y && rgb == o.rgb; }
};
using IconPixels = std::vector<IconPixel>;

void PrintTo(const IconPixel& p, std::ostream* os) {
  *os << "(" << p.x << "," << p.y << " " << std::hex << p.rgb << std::dec << ")";
}

bool IsIconColour(uint32_t rgb) { return rgb == kIconLeft || rgb == kIconRest; }

// The pixels of the icon's colours in a capture, top row first.
IconPixels FindIconPixels(const talix::host::CapturedImage& image) {
  IconPixels found;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint32_t rgb = image.At(x, y) & 0xFFFFFFu;
      if (IsIconColour(rgb)) found.push_back({x, y, rgb});
    }
  return found;
}

// The icon with its top-left at (left, top) of a cx-wide button; in right-to-left layout
// every column x shows at cx - 1 - x, the icon's own columns included.
IconPixels IconAt(int left, int top, int cx, bool rightToLeft) {
  IconPixels pixels;
  for (int y = 0; y < kIconHeight; ++y)
    for (int x = 0; x < kIconWidth; ++x) {
      const int column = left + x;
      pixels.push_back({rightToLeft ? cx - 1 - column : column, top + y,
                        x < kIconLeftColumns ? kIconLeft : kIconRest});
    }
  std::sort(pixels.begin(), pixels.end());
  return pixels;
}

struct LookCase {
  const char* name;
  long flags;
  bool hot;
  ECommonButtonState state;
  int offset;  // the icon's move right and down, in the button's own coordinates
};
const LookCase kLooks[] = {
    {"normal", 0, false, COMMON_BUTTON_NORMAL, 0},
    {"hot", 0, true, COMMON_BUTTON_HOT, 0},
    {"pushed", BST_PUSHED, true, COMMON_BUTTON_PUSHED, 1},
    {"focused", BST_FOCUS, false, COMMON_BUTTON_FOCUSED, 0},
    {"focused and pushed", BST_FOCUS | BST_PUSHED, true, COMMON_BUTTON_FOCUSED_PUSHED, 1},
};

// Runs in both layouts. Right-to-left: the pictures are flipped when they load and the
// button, a child of a mirrored window, paints through a mirrored DC, so the button as a
// whole is the mirror of its left-to-right self - the icon at the mirrored place, and the
// push moving it one pixel towards the reading direction's start on screen: left and down.
class ButtonIconTest : public ButtonTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    if (!RightToLeft()) return;
    CQuorLib::m_dwLayout = 1;
    SetWindowLongW(parent_, GWL_EXSTYLE, GetWindowLongW(parent_, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
  }
  void TearDown() override {
    CQuorLib::m_dwLayout = 0;
    ButtonTest::TearDown();
  }
  static bool RightToLeft() { return GetParam(); }

  static talix::host::CapturedImage PaintAndCapture(ProbeButton& button, const LookCase& look) {
    button.ForceLook(look.flags, look.hot);
    button.DeleteBackBuffer();
    InvalidateRect(button.m_hWnd, nullptr, TRUE);
    UpdateWindow(button.m_hWnd);
    EXPECT_EQ(button.GetGraphicalState(), look.state);
    talix::host::CapturedImage image;
    EXPECT_TRUE(talix::host::CaptureWindow(button.m_hWnd, &image));
    return image;
  }
  // The icon comes from the test executable's own resources.
  static void SetTestIcon(ProbeButton& button) {
    CQuorLib::SetResourceInstance(GetModuleHandleW(nullptr));
    button.SetButtonIcon(kIconId, UINT(-1));
    CQuorLib::SetResourceInstance(Theme());
  }
};

TEST_P(ButtonIconTest, CentredAndMovedOnePixelWhilePushed) {
  ProbeButton& button = AddButton(101);
  for (const LookCase& look : kLooks) {
    SCOPED_TRACE(look.name);
    EXPECT_TRUE(FindIconPixels(PaintAndCapture(button, look)).empty())
        << "the icon's colours must not occur in the button's own pictures";
  }
  SetTestIcon(button);
  ASSERT_TRUE(button.SkinIsValid()) << "the test icon did not load";
  for (const LookCase& look : kLooks) {
    SCOPED_TRACE(look.name);
    const talix::host::CapturedImage image = PaintAndCapture(button, look);
    ASSERT_GT(image.width, kIconWidth);
    const int left = image.width / 2 + look.offset - kIconWidth / 2;
    const int top = image.height / 2 + look.offset - kIconHeight / 2;
    EXPECT_EQ(FindIconPixels(image), IconAt(left, top, image.width, RightToLeft()));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ButtonIconTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "RightToLeft" : "LeftToRight");
                         });

}  // namespace
}  // namespace buttontest
