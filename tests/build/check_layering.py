#!/usr/bin/env python3
"""Checks the include layering of the sources:

- platform/ never includes anything of the library (nor anything else outside platform/);
- the library includes of the platform only its public headers (platform/include);
- base/ sits below every other library folder: it includes nothing of the library but the
  export marker frame/talix_export.h;
- image/ does not include draw/ (draw's bitmaps are built on the image store, not the
  other way round);
- skin/ does not include chrome/ (the window chrome and dialogs are built on the skinned
  windows and buttons, not the other way round).

Each #include is resolved as the compiler would: a quoted name beside the including file
first, then from the source root and platform/include; an angled name from platform/include.
Names that resolve nowhere in the tree (system and third-party headers) are not checked.
Prints one line per violation, "file:line: includes target (rule)", and exits 1 if any.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"}

# (folder, may include only these library files) for folders below all others.
BELOW_THE_LIBRARY = {"base": {"frame/talix_export.h"}}
# (including folder, included folder) pairs that would close an include cycle.
FORBIDDEN_EDGES = {("image", "draw"), ("skin", "chrome")}


def resolve(root, including, style, name):
    """The file an include names, relative to the root, or None outside the tree."""
    candidates = []
    if style == '"':
        candidates += [including.parent / name, root / name]
    candidates.append(root / "platform" / "include" / name)
    for candidate in candidates:
        if candidate.is_file():
            try:
                return candidate.resolve().relative_to(root.resolve())
            except ValueError:
                return None
    return None


def rule_broken(source, target, library):
    """Why including target from source breaks the layering, or None."""
    src, dst = source.parts[0], target.parts[0]
    public = target.parts[:2] == ("platform", "include")
    if src == "platform":
        if dst != "platform":
            return "the platform includes nothing outside platform/"
        if source.parts[:2] == ("platform", "include") and not public:
            return "public platform headers include only public platform headers"
        return None
    if src not in library:
        return None
    if dst == "platform" and not public:
        return "the library includes only the platform's public headers"
    if src in BELOW_THE_LIBRARY and dst in library and dst != src:
        if target.as_posix() not in BELOW_THE_LIBRARY[src]:
            return f"{src}/ sits below the rest of the library"
    if (src, dst) in FORBIDDEN_EDGES:
        return f"{src}/ must not include {dst}/ (include cycle)"
    return None


def violations(root, library):
    found = []
    for folder in ["platform", *library]:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            source = path.relative_to(root)
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1), match.group(2))
                why = target and rule_broken(source, target, library)
                if why:
                    found.append(f"{source}:{number}: includes {target} ({why})")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--library", nargs="+", required=True,
                        help="the library's folders, lowest first")
    args = parser.parse_args()
    found = violations(args.root, set(args.library))
    for line in found:
        print(line)
    print(f"layering: {len(found)} violation(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
