// FirstDifference, the comparison behind every benchmark pair's check before timing: it
// must name a disagreement, in size or in any byte beyond the tolerance, and only then.
#include "bench/common/first_difference.h"

#include <gtest/gtest.h>

namespace talix::bench {
namespace {

struct Case {
  std::vector<uint8_t> ours, peer;
  int tolerance;
  const char* difference;  // what the message starts with; empty when they agree
};

TEST(FirstDifference, NamesTheFirstDisagreementOnly) {
  const Case cases[] = {
      {{}, {}, 0, ""},
      {{1, 2, 3}, {1, 2, 3}, 0, ""},
      {{1, 2, 3}, {1, 2, 4}, 0, "byte 2: ours 3, the peer 4"},
      {{9, 2, 3}, {1, 2, 4}, 0, "byte 0: ours 9, the peer 1"},
      {{1, 2, 3}, {1, 2, 4}, 1, ""},
      {{0, 255}, {1, 254}, 1, ""},
      {{0, 255}, {2, 255}, 1, "byte 0: ours 0, the peer 2"},
      {{255}, {0}, 254, "byte 0: ours 255, the peer 0"},
      {{1, 2}, {1, 2, 3}, 0, "ours has 2 bytes, the peer 3"},
      {{1, 2, 3}, {}, 255, "ours has 3 bytes, the peer 0"},
  };
  for (const Case& c : cases) {
    const std::string found = FirstDifference(c.ours, c.peer, c.tolerance);
    EXPECT_EQ(found.substr(0, std::string(c.difference).size()), c.difference) << found;
    EXPECT_EQ(found.empty(), std::string(c.difference).empty()) << found;
  }
}

TEST(FirstDifference, NamesTheLargestDifferenceToo) {
  const std::vector<uint8_t> ours{10, 20, 30, 40}, peer{12, 20, 39, 41};
  EXPECT_EQ(FirstDifference(ours, peer, 1),
            "byte 0: ours 10, the peer 12 (tolerance 1; largest difference 9 at byte 2)");
}

TEST(FirstDifference, ComparesWiderElementsByteByByte) {
  const std::vector<uint32_t> ours{0x00102030, 0x00405060}, peer{0x00102030, 0x00415060};
  EXPECT_EQ(FirstDifference(ours, peer).substr(0, 7), "byte 6:");
  EXPECT_EQ(FirstDifference(ours, peer, 1), "");
  EXPECT_EQ(FirstDifference(std::vector<int>{240}, std::vector<int>{241}).substr(0, 7), "byte 0:");
}

}  // namespace
}  // namespace talix::bench
