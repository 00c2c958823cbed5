// CQuorWindowFader: the opacity steps it sets, one every 20 ms of the platform clock, and
// the show-or-hide fallback without layered windows.
#include "chrome/QuorWindowFader.h"
#include "tests/support/deadline.h"
#include "tests/support/live_counts.h"

#include <talix/host.h>

#include <atomic>
#include <functional>
#include <thread>

namespace talix::testing {
namespace {

using namespace std::chrono_literals;

int Alpha(HWND hwnd) {
  BYTE alpha = 0;
  DWORD flags = 0;
  if (!GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) || flags != LWA_ALPHA) return -1;
  return alpha;
}

class WindowFaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSharedSystemObjects();
    counts_ = LiveCounts::Now();
    host::UseVirtualClock(true);
  }
  void TearDown() override {
    host::UseVirtualClock(false);
    host::ResetOsVersion();
    counts_.ExpectUnchanged();
  }

  // Runs `fade` on a window thread of its own over a hidden popup; `watch` runs on the
  // test's thread meanwhile and drives the clock. Returns the virtual time the fade took.
  uint64_t RunFade(const std::function<void(CQuorWindowFader&, HWND)>& fade,
                   const std::function<void(HWND)>& watch, bool* visibleAfter = nullptr,
                   bool* layeredAfter = nullptr) {
    std::atomic<HWND> window{nullptr};
    std::atomic<bool> done{false};
    uint64_t took = 0;
    std::thread owner([&] {
      HWND hwnd = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr,
                                  nullptr, nullptr);
      CQuorWindowFader fader;
      window = hwnd;
      uint64_t start = host::Now();
      fade(fader, hwnd);
      took = host::Now() - start;
      if (visibleAfter) *visibleAfter = IsWindowVisible(hwnd);
      if (layeredAfter) *layeredAfter = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
      DestroyWindow(hwnd);
      done = true;
    });
    AwaitOrAbort([&] { return window.load() != nullptr; }, 5000ms, "the window");
    watch(window);
    AwaitOrAbort([&] { return done.load(); }, 5000ms, "the fade to end");
    owner.join();
    return took;
  }

  LiveCounts counts_;
};

// Each alpha in turn: it is set, then the fader sleeps 20 ms.
void ExpectSteps(HWND hwnd, const std::vector<int>& alphas) {
  for (int alpha : alphas) {
    AwaitOrAbort([&] { return host::PendingClockWaits() > 0 && Alpha(hwnd) == alpha; }, 5000ms,
                 "the next opacity step");
    host::AdvanceClock(20);
  }
}

std::vector<int> Ramp(int from, int delta, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(from + delta * i);
  return out;
}

struct FadeCase {
  const char* what;
  bool in;
  UINT duration;
  std::vector<int> steps;
  int final;
};

TEST_F(WindowFaderTest, StepsTheOpacityAndEndsFullyInOrOut) {
  const FadeCase cases[] = {
      {"200 ms in: 10 steps of 26", true, 200, Ramp(0, 26, 10), 255},
      {"100 ms out: 5 steps of 52", false, 100, Ramp(255, -52, 5), 0},
      {"60 ms out: 3 steps of 86", false, 60, Ramp(255, -86, 3), 0},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.what);
    int finalAlpha = -2;
    bool visible = false, layered = false;
    uint64_t took = RunFade(
        [&](CQuorWindowFader& fader, HWND hwnd) {
          c.in ? fader.FadeIn(hwnd, c.duration) : fader.FadeOut(hwnd, c.duration);
          finalAlpha = Alpha(hwnd);
        },
        [&](HWND hwnd) { ExpectSteps(hwnd, c.steps); }, &visible, &layered);
    EXPECT_EQ(took, c.duration);
    EXPECT_EQ(finalAlpha, c.final);
    EXPECT_TRUE(visible) << "a faded-out window stays shown at opacity 0";
    EXPECT_TRUE(layered);
  }
}

TEST_F(WindowFaderTest, ADurationBelowOneStepSetsZeroThenFull) {
  int finalAlpha = -2;
  uint64_t took = RunFade(
      [&](CQuorWindowFader& fader, HWND hwnd) {
        fader.FadeIn(hwnd, 10);
        finalAlpha = Alpha(hwnd);
      },
      [](HWND hwnd) {
        AwaitOrAbort([&] { return host::PendingClockWaits() > 0 && Alpha(hwnd) == 0; }, 5000ms,
                     "the one step");
        host::AdvanceClock(10);
      });
  EXPECT_EQ(took, 10u);
  EXPECT_EQ(finalAlpha, 255);
}

TEST_F(WindowFaderTest, OutPauseInShowsTheWindowAgain) {
  int finalAlpha = -2;
  bool visible = false;
  uint64_t took = RunFade(
      [&](CQuorWindowFader& fader, HWND hwnd) {
        fader.FadeOutIn(hwnd, 50, 40, 60);
        finalAlpha = Alpha(hwnd);
      },
      [](HWND hwnd) {
        ExpectSteps(hwnd, {255, 169, 83});  // out over 60 ms
        AwaitOrAbort([&] { return host::PendingClockWaits() > 0 && Alpha(hwnd) == 0; }, 5000ms,
                     "the pause");
        host::AdvanceClock(50);
        ExpectSteps(hwnd, {0, 128});  // in over 40 ms: 2 steps of 128
      },
      &visible);
  EXPECT_EQ(took, 150u);
  EXPECT_EQ(finalAlpha, 255);
  EXPECT_TRUE(visible);
}

TEST_F(WindowFaderTest, WithoutLayeredWindowsShowsOrHidesAfterTheTime) {
  host::SetOsVersion(host::OsVersion{4, 0, 2});  // NT 4: no layered windows
  for (bool in : {true, false}) {
    SCOPED_TRACE(in ? "in" : "out");
    bool visible = !in, layered = true;
    uint64_t took = RunFade(
        [&](CQuorWindowFader& fader, HWND hwnd) {
          if (!in) ShowWindow(hwnd, SW_SHOW);
          in ? fader.FadeIn(hwnd, 120) : fader.FadeOut(hwnd, 120);
        },
        [&](HWND hwnd) {
          AwaitOrAbort([] { return host::PendingClockWaits() > 0; }, 5000ms, "the wait");
          EXPECT_TRUE(IsWindowVisible(hwnd)) << "shown first, hidden only at the end";
          host::AdvanceClock(120);
        },
        &visible, &layered);
    EXPECT_EQ(took, 120u);
    EXPECT_EQ(visible, in);
    EXPECT_FALSE(layered);
  }
}

}  // namespace
}  // namespace talix::testing
