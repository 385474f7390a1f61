#!/usr/bin/env bash
# Static analysis: runs clang-tidy (the checks in .clang-tidy) over every C++
# source the project keeps, in parallel, and fails on any finding.
#   scripts/tidy.sh              the whole tree; prints each finding once
#   scripts/tidy.sh FILE...      only these sources, with clang-tidy's full report
# Each source's result is kept in build-tidy/cache/ with the list of files its
# compilation read; only sources whose input changed are analysed again.
# The compile commands come from a clang tree of their own (build-tidy/, only
# configured, never built) with the fuzz targets and benchmarks in it, so that
# every source is seen with the flags it is built with. Generated sources live
# in the build trees and are left out; findings in the project's headers are
# reported through the sources that include them (HeaderFilterRegex).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tidy"
tidy="clang-tidy-14"
jobs="${JOBS:-$(nproc)}"  # JOBS=4 on a shared machine

configure=(env CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja
  -DZEPH_FUZZ=ON -DZEPH_BENCHMARKS=ON -DZEPH_SANITIZE=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON)
if [ -n "${ZEPH_PROGRESS_CLOCK:-}" ]; then
  # Under the test command: a progress line while it configures, too.
  "${configure[@]}" 2>&1 | QUIET_WHAT="configure" "$root/scripts/lib/quiet.py" silent "$ZEPH_LOGS/tidy-configure.log"
else
  "${configure[@]}" >/dev/null
fi

# The sources to look at: those given, or every tracked source that the
# build compiles.
if [ $# -gt 0 ]; then
  sources=()
  for f in "$@"; do sources+=("$(realpath "$f")"); done
else
  mapfile -t sources < <(
    comm -12 \
      <(cd "$root" && git ls-files '*.cpp' '*.c' | sed "s|^|$root/|" | sort) \
      <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sed 's/^"file": "//; s/"$//' | sort -u))
fi
if [ ${#sources[@]} -eq 0 ]; then
  echo "tidy: no sources found in $build/compile_commands.json" >&2
  exit 1
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# One report per source, so that parallel runs do not mix their lines; a
# source whose compilation sees what it saw last time (the same source,
# headers, flags, .clang-tidy files and clang-tidy) takes its last report from
# the cache (build-tidy/cache/), so a second run on an unchanged tree takes
# seconds. The longest sources start first. A progress line says how far it is.
"$root/scripts/tidy-run.py" "$tidy" "$build" "$build/cache" "$out" "$jobs" "${sources[@]}"

failed=("$out"/*.failed)
if [ ! -e "${failed[0]}" ]; then
  echo "tidy: ${#sources[@]} sources, no findings"
  exit 0
fi
if [ $# -gt 0 ]; then
  cat "$out"/*.txt >&2
  exit 1
fi
# A finding in a header is reported by every source that includes it: list
# each one once, as FILE:LINE:COL: error: WHAT [CHECK], paths from the root.
echo "tidy: clang-tidy findings (the check is in brackets; see .clang-tidy):" >&2
cat "$out"/*.txt | LC_ALL=C grep -aE '^[^ ].*:[0-9]+:[0-9]+: error: ' | sed "s|^$root/||" | sort -u >&2
echo "tidy: failed in: $(cat "${failed[@]}" | sed "s|^$root/||" | tr '\n' ' ')" >&2
echo "tidy: scripts/tidy.sh FILE shows a source's full report; fix the code, or write" >&2
echo "      // NOLINT(check-name): reason   where the finding is a deliberate exception" >&2
exit 1
