#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build over their seed corpora for a bounded time.
#   tools/run-fuzzers.sh BUILD [SECONDS] [NAME...]   (no names: every target)
# New inputs go to a scratch folder; the committed corpus is only read. A target folder
# may hold NAME.dict, a libFuzzer dictionary.
#
# Memory: no input may make a decoder allocate much more than its pixels need, so one
# allocation above MALLOC_LIMIT_MB (the largest frame the image store accepts, 2^24
# pixels of 16-bit RGBA, is 128 MB) or a process above 2 GB counts as a finding.
set -euo pipefail
build=$1; seconds=${2:-30}; shift $(( $# < 2 ? $# : 2 ))
root=$(cd "$(dirname "$0")/.." && pwd)
malloc_limit_mb=${MALLOC_LIMIT_MB:-256}
status=0
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for bin in "$build"/bin/fuzz_*; do [[ -x "$bin" ]] && targets+=("${bin##*/fuzz_}"); done
fi
for name in "${targets[@]}"; do
  bin="$build/bin/fuzz_$name"
  [[ -x "$bin" ]] || { echo "fuzz: $bin is not built"; status=1; continue; }
  corpus=$(find "$root/fuzz" -type d -path "*/$name/corpus" | head -n 1)
  [[ -n "$corpus" ]] || { echo "fuzz: no corpus for $name"; status=1; continue; }
  dict=()
  [[ -f "${corpus%/corpus}/$name.dict" ]] && dict=(-dict="${corpus%/corpus}/$name.dict")
  scratch="$build/fuzz-work/$name"; mkdir -p "$scratch"
  echo "fuzz: $name for ${seconds}s"
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb="$malloc_limit_mb" \
    -artifact_prefix="$scratch/" "${dict[@]}" "$scratch" "$corpus" || status=1
done
exit $status
