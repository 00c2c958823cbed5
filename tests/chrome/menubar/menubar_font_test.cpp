// The fonts of the bar's labels and popup items: bold, 12 and 13 pixels, 2 more for
// languages other than Japanese and Chinese.
#include "menubar_fixture.h"

#include "frame/ResHandler.h"

#include <string>

namespace menubartest {
namespace {

LOGFONTW FontOf(HFONT font) {
  LOGFONTW lf{};
  EXPECT_EQ(GetObjectW(font, sizeof(lf), &lf), int(sizeof(lf)));
  return lf;
}

// Makes the suite's registry name `language` (none when null) and starts a new resource
// handler, which reads it.
void UseLanguage(const char* language) {
  talix::host::ResetRegistry();
  if (language) {
    const std::string reg = std::string("Windows Registry Editor Version 5.00\n\n"
                                        "[HKEY_LOCAL_MACHINE\\Software\\Tavrin\\Kelvane]\n"
                                        "\"Current Language\"=\"") +
                            language + "\"\n";
    ASSERT_EQ(talix::host::SeedRegistry(reg), "");
  }
  talix::frame::RecreateResourceHandler();
}

TEST_F(SkinnedMenuBarTest, FontsGrowByTwoExceptForJapaneseAndChinese) {
  struct Case {
    const char* language;
    LONG popup, label;
  };
  const Case cases[] = {
      {nullptr, 13, 12}, {"eng", 15, 14}, {"heb", 15, 14},   {"jpn", 13, 12},
      {"CHI-HK", 13, 12}, {"chi-sc", 13, 12}, {"chi-tc", 13, 12}, {"chi", 15, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language ? c.language : "none");
    UseLanguage(c.language);
    CQuorMenuBarSkin bar;
    CQuorMenuBarButtonSkin button;
    const LOGFONTW popup = FontOf(bar.GetFont()), label = FontOf(button.GetFont());
    EXPECT_EQ(popup.lfHeight, c.popup);
    EXPECT_EQ(label.lfHeight, c.label);
    EXPECT_EQ(popup.lfWeight, FW_BOLD);
    EXPECT_EQ(label.lfWeight, FW_BOLD);
  }
  UseLanguage(nullptr);
}

}  // namespace
}  // namespace menubartest
