#include "bench/common/same_output.h"

#include <string>

namespace talix::bench {

bool RequireSame(benchmark::State& state, const char* what, Bytes ours, Bytes peer,
                 int tolerance) {
  const std::string difference = FirstDifference(ours, peer, tolerance);
  if (difference.empty()) return true;
  state.SkipWithError((std::string(what) + " differ from the peer's: " + difference).c_str());
  return false;
}

}  // namespace talix::bench
