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


class CompiledThroughTheLauncher(unittest.TestCase):
    """A small shared object with debug information, compiled in a folder of its own from an
    absolute source path: plainly the folder is in the file; through the project's launcher
    it is nowhere, while a string of its data stays visible."""

    LAUNCHER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "compile-relative.sh"

    def compile(self, folder, launcher):
        source = pathlib.Path(folder) / "marker.c"
        source.write_text('const char marker[] = "loaded-marker";\n'
                          'const char *where(void) { return __FILE__; }\n')
        build = pathlib.Path(folder) / "build"
        build.mkdir(exist_ok=True)
        library = build / "marker.so"
        compiler = [os.environ.get("CC", "cc"), "-g", "-shared", "-fPIC", "-o",
                    str(library), str(source)]
        subprocess.run(launcher + compiler, cwd=build, check=True)
        return library.read_bytes()

    def test_the_launcher_leaves_no_folder_in_the_file(self):
        with tempfile.TemporaryDirectory() as folder:
            plain = self.compile(folder, [])
            self.assertTrue(scan_build_paths.hits(plain, [folder]), "the compiler records it")
            relative = self.compile(folder, [str(self.LAUNCHER), folder, ".."])
            self.assertEqual(scan_build_paths.hits(relative, [folder]), [])
            self.assertTrue(scan_build_paths.hits(relative, ["loaded-marker"]))


if __name__ == "__main__":
    unittest.main()
