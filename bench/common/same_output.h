// The check each pair makes once before it is timed: our side and the peer give the same
// output (pixels, decoded bytes, text extents). A pair whose sides disagree fails instead
// of reporting a ratio between different pieces of work.
#pragma once

#include "bench/common/first_difference.h"

#include <benchmark/benchmark.h>

namespace talix::bench {

// Marks `state` as failed, with `what` and the first difference, unless the outputs agree
// (see FirstDifference). Returns whether they agree; the caller skips its timing loop
// when they do not.
bool RequireSame(benchmark::State& state, const char* what, Bytes ours, Bytes peer,
                 int tolerance = 0);

}  // namespace talix::bench
