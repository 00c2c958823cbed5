// Dropping the text caches (talix::host::DropTextCaches) between draws: what is drawn and
// measured afterwards is what was drawn and measured from the caches, for plain, bold,
// right-to-left and word-broken text, and for strings drawn again while others come and go.
#include "text_fixture.h"

#include <talix/host_fonts.h>

namespace talix::text::testing {
namespace {

struct Drawn {
  std::vector<uint32_t> pixels;
  int width = 0;
};

struct Case {
  const char16_t* text;
  LONG weight;
  UINT format;
};

Drawn Draw(const Case& c) {
  TextDc dc(160, 60, Arial(-16, c.weight));
  SetBkMode(dc.dc(), TRANSPARENT);
  RECT rc{0, 0, 160, 60};
  DrawTextW(dc.dc(), c.text, -1, &rc, c.format);
  return Drawn{dc.Pixels(), TextWidth(dc.dc(), c.text)};
}

TEST(TextCaches, DrawingAfterDroppingThemGivesTheSamePixelsAndExtents) {
  const Case cases[] = {
      {u"Connection settings.", FW_NORMAL, DT_SINGLELINE | DT_CENTER | DT_VCENTER},
      {u"Connection settings.", FW_BOLD, DT_SINGLELINE | DT_CENTER | DT_VCENTER},
      {u"\u05E9\u05DC\u05D5\u05DD abc", FW_NORMAL, DT_SINGLELINE | DT_RTLREADING},
      {u"Lorem ipsum dolor sit amet, consectetur adipiscing.", FW_NORMAL, DT_WORDBREAK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "weight " << c.weight << " format " << c.format);
    const Drawn cold = (talix::host::DropTextCaches(), Draw(c));
    const Drawn warm = Draw(c);
    talix::host::DropTextCaches();
    Draw(cases[0]);  // another string shaped and rendered in between
    talix::host::DropTextCaches();
    const Drawn again = Draw(c);
    EXPECT_GT(cold.width, 0);
    EXPECT_EQ(warm.pixels, cold.pixels);
    EXPECT_EQ(warm.width, cold.width);
    EXPECT_EQ(again.pixels, cold.pixels);
    EXPECT_EQ(again.width, cold.width);
  }
}

}  // namespace
}  // namespace talix::text::testing
