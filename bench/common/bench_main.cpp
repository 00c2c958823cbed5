// The benchmark binary's entry point. It runs what the flags select, as Google Benchmark's
// own main does, and exits non-zero when a benchmark failed (a side's output differed from
// its peer's, a file could not be read, ...) or when nothing ran, so a broken benchmark
// fails the run that started it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

// The console output, counting the runs that ended in an error.
class FailureCountingReporter : public benchmark::ConsoleReporter {
 public:
  FailureCountingReporter()
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++failures;
    ConsoleReporter::ReportRuns(runs);
  }

  int failures = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  FailureCountingReporter reporter;
  const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (ran == 0) {
    std::fprintf(stderr, "no benchmark matched the filter\n");
    return 1;
  }
  if (reporter.failures > 0) {
    std::fprintf(stderr, "%d benchmark run(s) failed\n", reporter.failures);
    return 1;
  }
  return 0;
}
