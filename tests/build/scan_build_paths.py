#!/usr/bin/env python3
"""Fails when a built file holds one of the build machine's folders (the source or the build
folder), as UTF-8 or UTF-16 text: such a path only works on the machine that built it.
Usage: scan_build_paths.py --path DIR [--path DIR ...] FILE...
Prints "FILE: holds DIR (encoding) at offset N" for the first hit of each path in each file.

Files are scanned whole, debugging sections included: the compiler launcher
(tools/compile-relative.sh) names sources relative to the build folder and the build folder
itself ".", so not even a debugger's records keep the machine's folders.
"""
import argparse
import sys

ENCODINGS = ("utf-8", "utf-16-le")


def hits(data, folders):
    """(folder, encoding, offset) of the first occurrence of each folder in data."""
    found = []
    for folder in folders:
        for encoding in ENCODINGS:
            offset = data.find(folder.rstrip("/").encode(encoding))
            if offset >= 0:
                found.append((folder, encoding, offset))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--path", action="append", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    failed = 0
    for name in args.files:
        with open(name, "rb") as handle:
            data = handle.read()
        for folder, encoding, offset in hits(data, args.path):
            print(f"{name}: holds {folder} ({encoding}) at offset {offset}")
            failed += 1
    print(f"build paths: {failed} hit(s) in {len(args.files)} file(s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
