#!/usr/bin/env python3
"""Fails when libtalix-platform.so exports a C++ function of its own internals. Its
interface is the Windows functions (C linkage), the C runtime's wide overloads (global
namespace), the host API (talix::host) and the raster kernels the benchmarks compare
with their peers; the internals are linked into the platform's own tests as objects.
Usage: check_exports.py LIBRARY
Prints the count of exports and each one that should not be there.
"""
import re
import subprocess
import sys

ALLOWED = [
    re.compile(r"^talix::host::"),
    re.compile(r"^talix::gdi::raster::(AlphaBlendCopy|StretchCopy)\("),
]


def exported(library):
    out = subprocess.run(["nm", "-D", "--defined-only", "--demangle", library],
                         check=True, capture_output=True, text=True).stdout
    return [line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2]


# What the compiler makes for a class or function: its name follows.
COMPANION = re.compile(r"^(?:(?:vtable|typeinfo|typeinfo name|VTT|guard variable) for "
                       r"|(?:non-)?virtual thunk to )")


def internal(symbols):
    """The exports inside namespace talix that are not part of the interface."""
    leaked = []
    for symbol in symbols:
        name = COMPANION.sub("", symbol)
        if name.startswith("talix::") and not any(a.search(name) for a in ALLOWED):
            leaked.append(symbol)
    return leaked


def main():
    symbols = exported(sys.argv[1])
    leaked = internal(symbols)
    for symbol in leaked:
        print(f"exported internal: {symbol}")
    print(f"{sys.argv[1]}: {len(symbols)} exports, {len(leaked)} internal")
    return 1 if leaked else 0


if __name__ == "__main__":
    sys.exit(main())
