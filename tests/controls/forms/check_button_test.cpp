// Skinned check boxes and radio buttons: the theme pictures chosen from the style, the
// graphical state from the check flag, the mouse and the enabled state, the size from the
// picture and the caption, the pixels of the mark and the caption, and the control's life.
#include "forms_fixture.h"

#include "controls/QuorCheckButtonCtrl.h"
#include "draw/QuorBitmap.h"
#include "frame/QuorLib.h"
#include "resources/theme/theme_ids.h"

#include <talix/host_input.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace formstest {
namespace {

// A check button whose look inputs tests can set directly.
class ProbeCheck : public CQuorCheckButtonCtrl {
 public:
  void ForceLook(long flags, bool hot) {
    m_lStateFlags = flags;
    m_bHot = hot;
  }
};

class CheckButtonTest : public FormsTest {
 protected:
  void TearDown() override {
    checks_.clear();
    FormsTest::TearDown();
  }

  // A native button of `style` on the parent, skinned.
  ProbeCheck& AddCheck(DWORD style, const char16_t* text = u"Remember me", int y = 20) {
    HWND hwnd = CreateWindowExW(0, u"Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
                                20, y, 150, 40, parent_, HMENU(INT_PTR(300 + checks_.size())),
                                nullptr, nullptr);
    EXPECT_TRUE(hwnd);
    checks_.push_back(std::make_unique<ProbeCheck>());
    EXPECT_TRUE(checks_.back()->SubclassWindow(hwnd));
    return *checks_.back();
  }

  // Width and height of `text` in the control's caption font (the wrap width for a
  // multi-line control).
  SIZE CaptionSize(ProbeCheck& check, const char16_t* text, int wrapWidth = 0) {
    HDC dc = GetDC(check.m_hWnd);
    HGDIOBJ old = SelectObject(dc, check.GetSkin()->GetStateSkin(1).GetFont());
    RECT rect{0, 0, wrapWidth, 0};
    DrawTextW(dc, text, -1, &rect, wrapWidth ? DT_CALCRECT | DT_WORDBREAK : DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(check.m_hWnd, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
  }

  static SIZE ClientSize(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return SIZE{rect.right, rect.bottom};
  }

  std::vector<std::unique_ptr<ProbeCheck>> checks_;
};

TEST_F(CheckButtonTest, StyleChoosesTheCheckOrTheRadioPictures) {
  const struct {
    DWORD type;
    UINT first;
  } cases[] = {
      {BS_CHECKBOX, IDB_CHECK_UNCHECKED_DISABLED},
      {BS_AUTOCHECKBOX, IDB_CHECK_UNCHECKED_DISABLED},
      {BS_RADIOBUTTON, IDB_RADIO_UNCHECKED_DISABLED},
      {BS_AUTORADIOBUTTON, IDB_RADIO_UNCHECKED_DISABLED},
      {BS_PUSHBUTTON, IDB_CHECK_UNCHECKED_DISABLED},  // the skin keeps its own default
  };
  for (const auto& c : cases) {
    ProbeCheck& check = AddCheck(c.type);
    ASSERT_TRUE(check.GetSkin());
    EXPECT_TRUE(check.SkinIsValid()) << "type " << c.type;
    for (int state = 0; state < kCheckButtonStateCount; ++state) {
      const auto& def = check.GetSkin()->GetStateSkin(state).GetDef();
      EXPECT_EQ(def.m_nBitmapID, c.first + UINT(state)) << "type " << c.type;
      const bool disabled = state == 0 || state == 3;
      EXPECT_EQ(def.m_crText, disabled ? RGB(128, 128, 128) : RGB(205, 205, 205));
    }
  }
}

TEST_F(CheckButtonTest, GraphicalStateFromCheckHoverAndEnabled) {
  ProbeCheck& check = AddCheck(BS_AUTOCHECKBOX);
  const struct {
    long flags;
    bool hot, enabled;
    int state;
  } cases[] = {
      {0, false, false, CHECK_STATE_UNCHECKED_DISABLED},
      {0, false, true, CHECK_STATE_UNCHECKED_NORMAL},
      {0, true, true, CHECK_STATE_UNCHECKED_HOT},
      {BST_CHECKED, false, false, CHECK_STATE_CHECKED_DISABLED},
      {BST_CHECKED, true, false, CHECK_STATE_CHECKED_DISABLED},  // disabled wins
      {0, true, false, CHECK_STATE_UNCHECKED_DISABLED},
      {BST_CHECKED, false, true, CHECK_STATE_CHECKED_NORMAL},
      {BST_CHECKED | BST_FOCUS, true, true, CHECK_STATE_CHECKED_HOT},
  };
  for (const auto& c : cases) {
    EnableWindow(check.m_hWnd, c.enabled);
    check.ForceLook(c.flags, c.hot);
    InvalidateRect(check.m_hWnd, nullptr, FALSE);
    Settle();
    EXPECT_EQ(check.GetGraphicalState(), c.state)
        << "flags " << c.flags << " hot " << c.hot << " enabled " << c.enabled;
  }
}

TEST_F(CheckButtonTest, SizeIsPicturePlusCaption) {
  const char16_t* caption = u"Remember me";
  ProbeCheck& check = AddCheck(BS_AUTOCHECKBOX, caption);
  const CQuorBitmap* box = check.GetSkin()->GetStateSkin(1).GetBitmap();
  ASSERT_TRUE(box);
  const SIZE text = CaptionSize(check, caption);
  const SIZE size = ClientSize(check.m_hWnd);
  EXPECT_EQ(size.cx, box->GetWidth() + text.cx + 5);
  EXPECT_EQ(size.cy, std::max(box->GetHeight(), text.cy) + 2);
  EXPECT_EQ(check.GetTextLayout(), 1);
}

TEST_F(CheckButtonTest, MultiLineCaptionWrapsAtTheOldWidth) {
  const char16_t* caption = u"Send a copy of every message to the phone as well";
  ProbeCheck& check = AddCheck(BS_AUTOCHECKBOX | BS_MULTILINE, caption);
  ASSERT_TRUE(check.IsMultiLine());
  const CQuorBitmap* box = check.GetSkin()->GetStateSkin(1).GetBitmap();
  const SIZE text = CaptionSize(check, caption, 150);
  ASSERT_GT(text.cy, box->GetHeight()) << "the caption wraps to more than one line";
  const SIZE size = ClientSize(check.m_hWnd);
  EXPECT_EQ(size.cx, box->GetWidth() + text.cx + 5);
  EXPECT_EQ(size.cy, text.cy + 2 + 4);
}

TEST_F(CheckButtonTest, RightToLeftSizingRecordsItsLayout) {
  CQuorLib::m_dwLayout = 1;
  EXPECT_EQ(AddCheck(BS_AUTOCHECKBOX).GetTextLayout(), 2);
}

// The mark sits at (1, 1) at its own size; the caption starts 3 pixels after it and is
// grey 205, or grey 128 when the control is disabled.
TEST_F(CheckButtonTest, MarkAndCaptionPixels) {
  ProbeCheck& check = AddCheck(BS_AUTOCHECKBOX, u"MMMM");
  const CQuorBitmap* box = check.GetSkin()->GetStateSkin(4).GetBitmap();
  const int w = box->GetWidth(), h = box->GetHeight();
  const uint32_t uncheckedCentre = ScreenPixel(check.m_hWnd, 1 + w / 2, 1 + h / 2);
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  const uint32_t checkedCentre = ScreenPixel(check.m_hWnd, 1 + w / 2, 1 + h / 2);
  EXPECT_NE(uncheckedCentre, checkedCentre) << "the checked picture shows a mark";
  EXPECT_EQ(check.GetGraphicalState(), CHECK_STATE_CHECKED_NORMAL);

  auto captionColours = [&] {
    Settle();
    talix::host::CapturedImage image;
    EXPECT_TRUE(talix::host::CaptureWindow(parent_, &image));
    RECT rect{};
    GetWindowRect(check.m_hWnd, &rect);
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&rect), 2);
    const uint32_t background = image.At(rect.right - 1, rect.bottom - 1) & 0xFFFFFF;
    std::set<uint32_t> colours;
    int firstInkX = 1 << 30;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left + 1 + w; x < rect.right; ++x) {
        const uint32_t c = image.At(x, y) & 0xFFFFFF;
        if (c == background) continue;
        colours.insert(c);
        firstInkX = std::min(firstInkX, x - rect.left);
      }
    EXPECT_GE(firstInkX, 1 + w + 3) << "the caption starts after the mark";
    return colours;
  };
  // The caption is smoothed over a black background: its brightest pixel is grey, above
  // grey 128 and at most grey 205 in the normal look, at most grey 128 when disabled.
  const uint32_t normal = *captionColours().rbegin();
  EXPECT_EQ(normal, (normal & 0xFF) * 0x010101u) << std::hex << normal;
  EXPECT_GT(normal & 0xFF, 128u);
  EXPECT_LE(normal & 0xFF, 205u);
  EnableWindow(check.m_hWnd, FALSE);
  InvalidateRect(check.m_hWnd, nullptr, FALSE);
  const uint32_t disabled = *captionColours().rbegin();
  EXPECT_EQ(disabled, (disabled & 0xFF) * 0x010101u) << std::hex << disabled;
  EXPECT_GT(disabled & 0xFF, 64u);
  EXPECT_LE(disabled & 0xFF, 128u);
  EXPECT_EQ(check.GetGraphicalState(), CHECK_STATE_CHECKED_DISABLED);
}

TEST_F(CheckButtonTest, ClickTogglesAnAutomaticCheckBoxAndNotifies) {
  ProbeCheck& check = AddCheck(BS_AUTOCHECKBOX);
  RECT rect{};
  GetWindowRect(check.m_hWnd, &rect);
  TakeCommands();
  talix::host::MouseMove(rect.left + 5, rect.top + 5);
  Settle();
  EXPECT_EQ(check.GetGraphicalState(), CHECK_STATE_UNCHECKED_HOT);
  talix::host::MouseDown(talix::host::MouseButton::Left);
  talix::host::MouseUp(talix::host::MouseButton::Left);
  Settle();
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  // The button template forgets the hover when the button comes up.
  EXPECT_EQ(check.GetGraphicalState(), CHECK_STATE_CHECKED_NORMAL);
  const auto commands = TakeCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(HIWORD(commands[0]), BN_CLICKED);
  EXPECT_EQ(LOWORD(commands[0]), GetDlgCtrlID(check.m_hWnd));
}

TEST_F(CheckButtonTest, SubclassFailsForNoWindowAndMakesNoSkin) {
  ProbeCheck check;
  EXPECT_FALSE(check.SubclassWindow(nullptr));
  EXPECT_EQ(check.GetSkin(), nullptr);
}

TEST_F(CheckButtonTest, CreatedUsedAndDestroyedManyTimesLeavesNothing) {
  for (int i = 0; i < 100; ++i) {
    ProbeCheck& check = AddCheck(i % 2 ? BS_AUTORADIOBUTTON : BS_AUTOCHECKBOX);
    check.SetCheck(BST_CHECKED);
    SetFocus(check.m_hWnd);
    Settle();
    DestroyWindow(check.m_hWnd);
    checks_.clear();
  }
}

}  // namespace
}  // namespace formstest
