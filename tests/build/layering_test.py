#!/usr/bin/env python3
"""The layering check against a small tree with one include of each forbidden kind (and
allowed ones beside them): it must find exactly those."""
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import check_layering  # noqa: E402

EXPECTED = {
    "platform/include/win/public.h:2: includes platform/kernel/inner.h",
    "platform/kernel/leak.cc:1: includes frame/state.h",
    "frame/reach.cc:2: includes platform/kernel/inner.h",
    "image/cycle.cc:2: includes draw/bitmap.h",
    "base/helper.h:3: includes frame/state.h",
}


class LayeringCheck(unittest.TestCase):
    def test_finds_each_forbidden_include_and_nothing_else(self):
        found = check_layering.violations(HERE / "layering_fixture",
                                          {"base", "frame", "draw", "image"})
        self.assertEqual({line.split(" (")[0] for line in found}, EXPECTED)

    def test_a_folder_outside_the_library_is_not_held_to_its_rules(self):
        found = check_layering.violations(HERE / "layering_fixture", {"frame"})
        self.assertNotIn("image/cycle.cc:2: includes draw/bitmap.h",
                         {line.split(" (")[0] for line in found})


if __name__ == "__main__":
    unittest.main()
