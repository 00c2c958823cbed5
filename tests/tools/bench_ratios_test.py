#!/usr/bin/env python3
"""tools/bench_ratios.py over small result files: the ratio of medians across time units,
runs without repetitions, failed and missing benchmarks, and pending pairs."""
import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import bench_ratios  # noqa: E402


def aggregate(name, median, unit="ns", mean=None):
    runs = [{"name": name + "_median", "run_name": name, "run_type": "aggregate",
             "aggregate_name": "median", "real_time": median * 2, "cpu_time": median,
             "time_unit": unit}]
    if mean is not None:
        runs.append(dict(runs[0], name=name + "_mean", aggregate_name="mean", cpu_time=mean))
    return runs


def iterations(name, *times):
    return [{"name": name, "run_name": name, "run_type": "iteration", "real_time": t,
             "cpu_time": t, "time_unit": "ns"} for t in times]


def failed(name, message):
    return [{"name": name, "run_name": name, "run_type": "iteration", "error_occurred": True,
             "error_message": message, "real_time": 0, "cpu_time": 0, "time_unit": "ns"}]


class BenchRatios(unittest.TestCase):
    def run_table(self, runs, pairs, alone=(), extra_args=()):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump({"benchmarks": runs}, f)
        out = io.StringIO()
        old = bench_ratios.PAIRS, bench_ratios.ALONE
        bench_ratios.PAIRS, bench_ratios.ALONE = pairs, list(alone)
        try:
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
                status = bench_ratios.main(["bench_ratios.py", f.name, *extra_args])
        finally:
            bench_ratios.PAIRS, bench_ratios.ALONE = old
            os.unlink(f.name)
        return status, out.getvalue()

    def test_ratio_of_medians_across_units(self):
        runs = aggregate("BM_A", 2.2, "ms", mean=99) + aggregate("BM_B", 2000, "us")
        status, text = self.run_table(runs, [bench_ratios.Pair("BM_A", "BM_B", 1.0)])
        self.assertEqual(status, 0)
        self.assertIn("1.10x    <= 1.00x  BM_A / BM_B  above goal", text)

    def test_real_time_on_request(self):
        runs = aggregate("BM_A", 3) + iterations("BM_B", 9, 4, 5)
        status, text = self.run_table(runs, [bench_ratios.Pair("BM_A", "BM_B")], (),
                                      ["--real-time"])
        self.assertEqual(status, 0)
        self.assertIn("1.20x    report    BM_A / BM_B", text)  # 6 over the middle run, 5

    def test_missing_or_failed_benchmarks_fail_unless_pending(self):
        cases = [
            (aggregate("BM_A", 1), bench_ratios.Pair("BM_A", "BM_B"), 1, "MISSING"),
            (aggregate("BM_A", 1), bench_ratios.Pair("BM_A", "BM_B", 1.0, True), 0, "pending"),
            (aggregate("BM_A", 1) + failed("BM_B", "pixels differ"),
             bench_ratios.Pair("BM_A", "BM_B", None, True), 1, "BM_B failed: pixels differ"),
        ]
        for runs, pair, expected, shown in cases:
            status, text = self.run_table(runs, [pair])
            self.assertEqual(status, expected, text)
            self.assertIn(shown, text)

    def test_benchmarks_reported_alone_must_be_there(self):
        status, text = self.run_table(aggregate("BM_C", 1500), [], ["BM_C", "BM_D"])
        self.assertEqual(status, 1)
        self.assertIn("1.5 us", text)
        self.assertIn("MISSING    BM_D", text)

    def test_unreadable_results(self):
        status = bench_ratios.main(["bench_ratios.py", "/nonexistent/results.json"])
        self.assertEqual(status, 2)


if __name__ == "__main__":
    unittest.main()
