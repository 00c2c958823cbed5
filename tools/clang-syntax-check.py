#!/usr/bin/env python3
"""Compiles every C++ source of a build configuration with its own command line and
-fsyntax-only: the compiler's whole front end (parsing, templates, narrowing and other
errors) without code generation, instrumentation or linking. `make test` runs it over the
clang fuzz configuration, so a source that clang refuses breaks CI, not `make fuzz`.
Usage: clang-syntax-check.py BUILD_DIR [JOBS]
"""
import concurrent.futures
import json
import os
import pathlib
import shlex
import subprocess
import sys


def syntax_command(entry):
    """The entry's compile command, checking only: no output file, no launcher."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    if pathlib.Path(args[0]).name == "ccache":
        args = args[1:]
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif arg not in ("-c", "-MD", "-MMD"):
            out.append(arg)
    return out + ["-fsyntax-only"]


def check(entry):
    result = subprocess.run(syntax_command(entry), cwd=entry["directory"],
                            capture_output=True, text=True)
    return entry["file"], result.returncode, result.stderr


def main():
    build = pathlib.Path(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    entries = [e for e in json.loads((build / "compile_commands.json").read_text())
               if e["file"].endswith(".cpp")]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, status, errors in pool.map(check, entries):
            if status != 0:
                failed += 1
                print(f"{name}:\n{errors}", file=sys.stderr)
    print(f"clang syntax check: {len(entries)} sources, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
