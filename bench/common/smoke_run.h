// The smoke run of the test configuration sets TALIX_BENCH_SMOKE: every benchmark runs one
// iteration under the sanitizers there, and the few whose one iteration takes seconds work
// on a smaller picture (their names keep the full size, which `make bench` measures).
#pragma once

#include <cstdlib>

namespace talix::bench {

inline bool SmokeRun() {
  const char* value = std::getenv("TALIX_BENCH_SMOKE");
  return value && *value && *value != '0';
}

}  // namespace talix::bench
