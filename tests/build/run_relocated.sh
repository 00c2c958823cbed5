#!/usr/bin/env bash
# Copies a build's bin/ and windows/ folders (without the test and fuzz executables) to a
# fresh folder under TMPDIR and runs talix-image and talix-gallery from the copy, with no
# variable pointing back at the build: a build that found its files through paths compiled
# in would fail here, and so does a run whose dynamic loader searched or loaded anything
# in the build folder (seen in the loader's LD_DEBUG=libs trace).
# Usage: run_relocated.sh BUILD_DIR PICTURE
set -euo pipefail
build=$1 picture=$2
copy=$(mktemp -d "${TMPDIR:-/tmp}/talix-relocated-XXXXXX")
trap 'rm -rf "$copy"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

mkdir -p "$copy/bin"
tar -C "$build/bin" --exclude='./test_*' --exclude='./fuzz_*' -cf - . | tar -C "$copy/bin" -xf - ||
  fail "could not copy $build/bin"
cp -a "$build/windows" "$copy/windows" || fail "could not copy $build/windows"
unset TALIX_WINDIR TALIX_REGISTRY TALIX_PHONES LD_LIBRARY_PATH
cd "$copy"

# Runs a copied tool; fails when it fails or when the loader looked into the build folder.
run() {
  local status=0
  LD_DEBUG=libs LD_DEBUG_OUTPUT="$copy/ld" "$@" || status=$?
  ((status == 0)) || fail "$* exited with $status"
  if grep -hF "$build/" "$copy"/ld.* | grep -vF "$copy" >&2; then
    fail "$1 searched or loaded libraries in the build folder $build"
  fi
  rm -f "$copy"/ld.*
}

cp "$picture" "$copy/in.${picture##*.}"
run "$copy/bin/talix-image" info "$copy/in.${picture##*.}" > info.txt
grep -q '^format: ' info.txt || fail "talix-image info printed no format: $(cat info.txt)"
run "$copy/bin/talix-image" convert "$copy/in.${picture##*.}" "$copy/out.bmp"
[[ -s "$copy/out.bmp" ]] || fail "talix-image convert wrote nothing"
run "$copy/bin/talix-gallery" --headless --out "$copy/gallery" --scene common-button
ls "$copy"/gallery/*.png > /dev/null 2>&1 || fail "talix-gallery wrote no pictures"
echo "relocated build ran from $copy"
