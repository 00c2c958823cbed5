#!/usr/bin/env python3
"""Fails when a built file holds one of the build machine's folders (the source or the build
folder), as UTF-8 or UTF-16 text: such a path only works on the machine that built it.
Usage: scan_build_paths.py --path DIR [--path DIR ...] FILE...
Prints "FILE: holds DIR (encoding) at offset N" for the first hit of each path in each file.

An ELF file's debugging sections (.debug_*) are left out: they record where the objects
were compiled so that a debugger finds the sources, and nothing reads them at run time.
Everything else (loaded data, dynamic section and run path, symbol tables) is scanned;
other files (resource modules) are scanned whole.
"""
import argparse
import struct
import sys

ENCODINGS = ("utf-8", "utf-16-le")


def debug_sections(data):
    """(offset, size) of the .debug_* sections of a 64-bit little-endian ELF file."""
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        return []
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    headers = [struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names_offset = headers[shstrndx][4]
    found = []
    for name, _type, _flags, _addr, offset, size in headers:
        start = names_offset + name
        if data[start:data.index(b"\0", start)].startswith(b".debug"):
            found.append((offset, size))
    return found


def without_debug_sections(data):
    blank = bytearray(data)
    for offset, size in debug_sections(data):
        blank[offset:offset + size] = bytes(size)
    return bytes(blank)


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
            data = without_debug_sections(handle.read())
        for folder, encoding, offset in hits(data, args.path):
            print(f"{name}: holds {folder} ({encoding}) at offset {offset}")
            failed += 1
    print(f"build paths: {failed} hit(s) in {len(args.files)} file(s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
