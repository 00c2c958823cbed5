#!/usr/bin/env python3
"""The build-path scan finds a folder in either encoding, anywhere in a binary but its
debugging sections, and does not take a different folder that shares its start for it."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import scan_build_paths  # noqa: E402


class ScanBuildPaths(unittest.TestCase):
    FOLDER = "/home/builder/talix"

    def test_finds_the_folder_in_each_encoding(self):
        cases = [
            (b"\0\x7fELF" + self.FOLDER.encode() + b"/frame/x.cpp\0", "utf-8", 5),
            (b"\1\2" + "Z:".encode("utf-16-le") + self.FOLDER.encode("utf-16-le"),
             "utf-16-le", 6),
        ]
        for data, encoding, offset in cases:
            with self.subTest(encoding=encoding):
                self.assertEqual(scan_build_paths.hits(data, [self.FOLDER + "/"]),
                                 [(self.FOLDER + "/", encoding, offset)])

    def test_other_folders_are_not_hits(self):
        data = b"/home/builder/talon/x\0/home/builder\0talix\0"
        self.assertEqual(scan_build_paths.hits(data, [self.FOLDER]), [])


class DebugSections(unittest.TestCase):
    """A small shared object compiled with debug information in a folder of its own: that
    folder is in its debugging sections only, while a string of its data stays visible."""

    def test_the_compile_folder_is_left_out_with_the_debug_sections(self):
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder) / "marker.c"
            source.write_text('const char marker[] = "loaded-marker";\n')
            library = pathlib.Path(folder) / "marker.so"
            subprocess.run([os.environ.get("CC", "cc"), "-g", "-shared", "-fPIC", "-o",
                            str(library), str(source)], cwd=folder, check=True)
            data = library.read_bytes()
            self.assertTrue(scan_build_paths.hits(data, [folder]), "the compiler recorded it")
            kept = scan_build_paths.without_debug_sections(data)
            self.assertEqual(scan_build_paths.hits(kept, [folder]), [])
            self.assertTrue(scan_build_paths.hits(kept, ["loaded-marker"]))


if __name__ == "__main__":
    unittest.main()
