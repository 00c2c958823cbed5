#!/bin/bash
# Compiler launcher: compile-relative.sh ROOT RELATIVE_ROOT COMMAND...
# Runs COMMAND with every argument that names a path under ROOT (the source folder, which
# holds the build folders) rewritten to start with RELATIVE_ROOT, the same folder as seen
# from the build folder where the compiler runs. Objects then record no path of the build
# machine: __FILE__ in sources and headers and the names the address sanitizer gives each
# object's globals (which no prefix map reaches) are relative, and the debugging records
# name the build folder ".", so a debugger finds the sources from the build folder.
root=$1
relative=$2
shift 2
args=()
compiler_added=("-fdebug-prefix-map=$PWD=.")
for arg in "$@"; do
  case $arg in
    "$root") args+=("$relative") ;;
    "$root"/*) args+=("$relative/${arg#"$root"/}") ;;
    -I"$root") args+=("-I$relative") ;;
    -I"$root"/*) args+=("-I$relative/${arg#-I"$root"/}") ;;
    *) args+=("$arg") ;;
  esac
done
exec "${args[@]}" "${compiler_added[@]}"
