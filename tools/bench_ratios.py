#!/usr/bin/env python3
"""Prints the benchmark ratio table from Google Benchmark's JSON output.

Each pair is ours against its peer (or baseline) measured in the same run: the ratio is
ours / peer of the medians of the repetitions (CPU time, which other load on the machine
disturbs less than wall time; --real-time for wall time). Goals are reported, never
enforced: a ratio above its goal is marked, and the exit status stays 0.

Exit status 1 when a pair's benchmark is missing from the results or failed, unless the
pair is marked pending (its benchmarks land with other work and are reported as pending
until they are there). Exit status 2 for an unreadable results file.

Usage: bench_ratios.py [RESULTS_JSON] [--real-time]
"""
import json
import sys
from collections import namedtuple

# ours, peer, goal (the largest acceptable ours / peer; None: reported only), pending.
Pair = namedtuple("Pair", "ours peer goal pending", defaults=(None, False))

PAIRS = [
    # Against a peer doing the same work on the same data; each checks before timing that
    # both sides give the same output.
    Pair("BM_DrawTextLabel", "BM_FreeTypeCachedLabel"),
    Pair("BM_DrawTextLabelCold", "BM_FreeTypeHarfBuzzLabel"),
    Pair("BM_Resize/1920x1080to1280x720", "BM_PixmanBoxScale/1920x1080to1280x720/rgb24"),
    Pair("BM_ResampleKernel/1920x1080to1280x720/plain", "BM_PixmanBoxScale/1920x1080to1280x720/rgb24"),
    Pair("BM_StretchHalftone/640x480to1280x1024", "BM_PixmanBoxScale/640x480to1280x1024"),
    Pair("BM_AlphaBlendConst/1280x1024", "BM_PixmanOverConst/1280x1024"),
    Pair("BM_AlphaBlendPerPixel/1280x1024", "BM_PixmanOverPerPixel/1280x1024"),
    Pair("BM_BitBltCopy/1280x1024", "BM_Memcpy/1280x1024"),
    Pair("BM_BitBltInvert/1280x1024", "BM_BandwidthFloor/read2write1/1280x1024"),
    Pair("BM_SendMessage", "BM_CallWindowProc"),
    Pair("BM_LoadPNG/photo_1024x768", "BM_LibpngDecode/photo_1024x768", 1.1),
    Pair("BM_LoadJPEG/photo_1024x768", "BM_LibjpegDecode/photo_1024x768", 1.1),
    Pair("BM_LoadAnimatedGIF/anim_320x240x20", "BM_GiflibSlurpComposite/anim_320x240x20"),
    Pair("BM_SaveGIF/1920x1080/diffusion", "BM_SaveGIFReferenceSearch/1920x1080"),
    Pair("BM_SaveGIF/1920x1080/plain", "BM_SaveGIFReferenceSearch/1920x1080/plain"),
    Pair("BM_GdipFillGradient/1280x1024", "BM_PixmanLinearGradient/1280x1024", 1.0),
    Pair("BM_GdipFillRect/1280x1024", "BM_PixmanFill/1280x1024", 1.0),
    Pair("BM_PngAnimationFrame/320x240", "BM_BitBltPeer/320x240", 2.0),
    Pair("BM_MiddlewareForward", "BM_MiddlewareDirect", 1.2),
    Pair("BM_PhoneCopy/64MB", "BM_PlainCopy/64MB", 1.3),
    # Against itself on a smaller input: the cost must not grow with what is held.
    Pair("BM_EditKeystroke/1MB", "BM_EditKeystroke/1KB", 1.5),
    Pair("BM_ComboDropDown/1000", "BM_ComboDropDown/10", 2.0),
    Pair("BM_ListViewPaintPage/100k", "BM_ListViewPaintPage/100", 1.2),
    Pair("BM_ListViewInsertSorted/100k", "BM_ListViewInsertSorted/10x10k", 1.5),
    # Against a floor: the least memory traffic, or the single drawing call, that the work
    # contains; the floor does not make the same result, so there is nothing to compare.
    Pair("BM_PaintFromBackBuffer/1280x1024", "BM_Memcpy/1280x1024"),
    Pair("BM_FrameWindowPaint/800x600", "BM_Memcpy/800x600"),
    Pair("BM_BlendBitmap/1920x1080", "BM_BandwidthFloor/blend24/1920x1080"),
    Pair("BM_BlendAlpha/1920x1080", "BM_BandwidthFloor/blend24/1920x1080"),
    Pair("BM_RebuildBackBuffer/button", "BM_AlphaBlendPeer/button"),
    Pair("BM_PaintFromBackBuffer/button", "BM_BitBltPeer/button"),
]

# Reported with their time alone: nothing on the machine does the same work.
ALONE = [
    "BM_DrawTextWordBreak",
    "BM_ResizeDither/1920x1080to1280x720",
    "BM_ResizeDither/1920x1080to1280x720/plain",
    "BM_ResampleDitherKernel/1920x1080to1280x720",
    "BM_BlendBitmapGdi/1920x1080",
]

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def medians(results, field):
    """Median time in ns by benchmark name; the failed ones by name with their message."""
    times, failed, plain = {}, {}, {}
    for run in results.get("benchmarks", []):
        name = run.get("run_name", run["name"])
        if run.get("error_occurred"):
            failed[name] = run.get("error_message", "failed")
            continue
        value = run[field] * TO_NS[run.get("time_unit", "ns")]
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                times[name] = value
        else:
            plain.setdefault(name, []).append(value)
    for name, values in plain.items():  # runs without repetitions: their own median
        if name not in times:
            values.sort()
            times[name] = values[len(values) // 2]
    return times, failed


def describe_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3g %s" % (ns / scale, unit)
    return "%.3g ns" % ns


def pair_line(pair, times, failed):
    """The table line of one pair, and whether it counts as missing."""
    absent = [name for name in (pair.ours, pair.peer) if name not in times]
    goal = "report" if pair.goal is None else "<= %.2fx" % pair.goal
    if absent:
        reasons = ", ".join("%s %s" % (n, "failed: " + failed[n] if n in failed else "missing")
                            for n in absent)
        state = "pending" if pair.pending and not any(n in failed for n in absent) else "MISSING"
        return "%-8s %-9s %s / %s: %s" % (state, goal, pair.ours, pair.peer, reasons), state == "MISSING"
    ratio = times[pair.ours] / times[pair.peer]
    verdict = "" if pair.goal is None else ("  met" if ratio <= pair.goal else "  above goal")
    return "%-8s %-9s %s / %s%s" % ("%.2fx" % ratio, goal, pair.ours, pair.peer, verdict), False


def print_table(times, failed):
    """Prints the table; returns the number of missing pairs."""
    print("ratio    goal      ours / peer (medians, same run)")
    missing = 0
    for pair in PAIRS:
        line, is_missing = pair_line(pair, times, failed)
        missing += is_missing
        print(line)
    print("\nreported alone:")
    for name in ALONE:
        shown = describe_time(times[name]) if name in times else "MISSING"
        missing += name not in times
        print("%-10s %s" % (shown, name))
    named = {n for p in PAIRS for n in (p.ours, p.peer)} | set(ALONE)
    unnamed = sorted(set(times) - named)
    if unnamed:
        print("\nin the results but not in this table: " + ", ".join(unnamed))
    return missing


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    field = "real_time" if "--real-time" in argv else "cpu_time"
    path = args[0] if args else "build/bench/results.json"
    try:
        with open(path) as f:
            results = json.load(f)
    except (OSError, ValueError) as error:
        print("cannot read %s: %s" % (path, error), file=sys.stderr)
        return 2
    missing = print_table(*medians(results, field))
    if missing:
        print("\n%d benchmark(s) or pair(s) missing" % missing, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
