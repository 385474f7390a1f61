#!/usr/bin/env bash
# Checks formatting, and runs the static analysis beside all that follows;
# builds everything and runs every test twice: a normal build (g++), and an
# AddressSanitizer + UndefinedBehaviorSanitizer build (clang) that also runs
# each fuzz target briefly; then makes the package and runs the package
# tests on it.
# Each stage says what it does and how long it took; the builds and the tests
# show their progress, and their whole output is kept in build-logs/. The end
# sums it up: the stages, the tests of each tree, what was skipped and why,
# and the package made. JOBS=N sets the parallel jobs (default: every CPU).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export ZEPH_LOGS="${ZEPH_LOGS:-$root/build-logs}"
# shellcheck source=lib/stages.sh
source "$root/scripts/lib/stages.sh"
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"
mkdir -p "$ZEPH_LOGS"

stage "dependencies" "the Debian packages that the build and the tests need"
"$root/scripts/install-deps.sh"

stage "format" "every C and C++ source as clang-format writes it"
# (.clang-format); generated sources live in the build trees and are not seen.
(cd "$root" && git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror)

# The static analysis takes as much CPU time as a build, and the builds and
# tests leave much of the machine idle (linking, the last long tests), so it
# runs beside them at the lowest priority. Any finding fails the run (at the
# start of the next stage) and is listed as FILE:LINE:COL: error: WHAT [CHECK].
beside "static analysis" "clang-tidy over every source (unchanged ones from its cache)" static-analysis \
  "$root/scripts/tidy.sh"

# One tree's tests: their progress (and, while a test takes long, which ones
# still run), a failed test's output in full, and the counts (with each
# skipped test's reason) kept for the summary.
#   run_tests TREE NAME [CTEST-OPTION...] [-- VAR=VALUE...]
run_tests() {
  local tree="$1" name="$2"
  shift 2
  local options=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  [ $# -eq 0 ] || shift
  rm -f "$ZEPH_LOGS/$name.junit.xml"
  local status=0
  quietly ctest "$name" env "$@" ctest --test-dir "$tree" --output-on-failure --no-label-summary -j "$jobs" \
    --output-junit "$ZEPH_LOGS/$name.junit.xml" "${options[@]}" || status=$?
  if [ -f "$ZEPH_LOGS/$name.junit.xml" ]; then
    "$root/scripts/lib/ctest-report.py" "$ZEPH_LOGS/$name.junit.xml" >"$ZEPH_LOGS/$name.summary"
    sed 's/^/   /' "$ZEPH_LOGS/$name.summary" | head -n 1
  fi
  return "$status"
}

stage "normal build" "g++, warnings as errors (build/)"
QUIET_WHAT=configure quietly silent normal-configure cmake -S "$root" -B "$root/build" -G Ninja -DZEPH_WERROR=ON
quietly build normal-build cmake --build "$root/build" -j "$jobs"

# The screen-reader walks (under two window managers) run in the sanitizer
# tree only, where the program they drive is checked for memory faults and
# leaks along the way.
stage "normal tests" "every test of build/ (ctest) but the screen-reader walks"
run_tests "$root/build" normal-tests -LE '^screen-reader$'

stage "sanitizer build" "clang with ASan + UBSan and the fuzz targets (build-asan/)"
CC=clang CXX=clang++ QUIET_WHAT=configure quietly silent sanitizer-configure cmake -S "$root" -B "$root/build-asan" \
  -G Ninja -DZEPH_WERROR=ON -DZEPH_SANITIZE=ON -DZEPH_FUZZ=ON -DZEPH_BENCHMARKS=OFF
quietly build sanitizer-build cmake --build "$root/build-asan" -j "$jobs"

stage "sanitizer tests" "every test of build-asan/ with the screen-reader walks, each fuzz target briefly, but the one-process runs"
# allocator_release_to_os_interval_ms=-1: the allocator then never reads the
# clock while it holds its lock; under faketime (the whole-program tests) that
# clock read is faketime's first, which allocates, and the process would
# deadlock before main. The unit-test programs' one-process runs (every
# case shuffled, three times over, in one process) run once, in build/.
run_tests "$root/build-asan" sanitizer-tests -LE '^one-process$' -- \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_release_to_os_interval_ms=-1 \
  LSAN_OPTIONS="suppressions=$root/tools/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

stage "package" "the Debian package as scripts/package.sh makes it, lintian included"
# A Release tree for /usr, and the package tests again on the package made.
ZEPH_NESTED=1 "$root/scripts/package.sh"
debs=("$root"/dist/zeph_*.deb)
deb="$(ls -t "${debs[@]}" | head -n1)"
stage "package tests" "the package tests on $(basename "$deb")"
ZEPH_DEB="$deb" "$root/build/tests/test_package" --gtest_brief=1 >"$ZEPH_LOGS/package-tests.log" 2>&1 || {
  cat "$ZEPH_LOGS/package-tests.log"
  exit 1
}
grep -E '^\[  PASSED  \]|^\[  SKIPPED \]' "$ZEPH_LOGS/package-tests.log" | sed 's/^/   /'

beside_wait "static analysis" '^tidy: [0-9]+/[0-9]+ sources'
echo
echo "== summary: every stage passed"
stages_summary
for tree in normal-tests sanitizer-tests; do
  echo "   ${tree%-tests} tree: $(head -n 1 "$ZEPH_LOGS/$tree.summary")$([ "$tree" = sanitizer-tests ] || echo " (the screen-reader walks run in the sanitizer tree)")"
  tail -n +2 "$ZEPH_LOGS/$tree.summary" | sed 's/^/   /'
done
echo "   package: $deb ($(stat -c %s "$deb") bytes, sha256 $(sha256sum "$deb" | cut -c1-16)...)"
echo "   the whole output of each stage: $ZEPH_LOGS/"
