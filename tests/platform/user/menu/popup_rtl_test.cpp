// TPM_LAYOUTRTL: popups laid out right to left are mirrored windows, and the mouse finds
// their items where they are shown.
#include "popup_test_support.h"

using namespace talix;
using namespace talix::testing;

namespace {

constexpr UINT kFirst = 300, kSecond = 301;

using PopupRtlTest = PopupTest;

// Two columns: the first column stands at the right of a mirrored popup.
TEST_F(PopupRtlTest, AClickNearTheRightEdgeChoosesTheColumnShownThere) {
  struct Case {
    UINT flags;
    UINT expected;  // the item under the click near the popup's right edge
    bool mirrored;
  };
  for (const Case& c : {Case{0, kSecond, false}, Case{TPM_LAYOUTRTL, kFirst, true}}) {
    SCOPED_TRACE(c.flags);
    HMENU menu = BuildMenu({{MF_STRING, kFirst, u"&First"},
                            {MF_STRING | MF_MENUBREAK, kSecond, u"&Second"}});
    bool mirrored = !c.mirrored;
    Script({[&] {
      const std::vector<HWND> popups = Popups();
      ASSERT_EQ(popups.size(), 1u);
      mirrored = (GetWindowLongW(popups[0], GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
      RECT r{};
      GetWindowRect(popups[0], &r);
      host::Click(r.right - 6, r.top + 8);
    }});
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenuEx(menu, c.flags | TPM_RETURNCMD, 50, 60, owner_, nullptr));
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(mirrored, c.mirrored);
    DestroyMenu(menu);
  }
}

}  // namespace
