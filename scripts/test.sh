#!/usr/bin/env bash
# Checks formatting and static analysis, then builds everything and runs every
# test twice: a normal build (g++), and an AddressSanitizer +
# UndefinedBehaviorSanitizer build (clang) that also runs each fuzz target
# briefly.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

echo "== format =="
# Every C and C++ source the project keeps must be as clang-format writes it
# (.clang-format); generated sources live in the build trees and are not seen.
(cd "$root" && git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror)

echo "== static analysis (clang-tidy) =="
# Every source through the checks in .clang-tidy, in parallel; any finding
# fails the run and is listed as FILE:LINE:COL: error: WHAT [CHECK].
"$root/scripts/tidy.sh"

echo "== normal build =="
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== sanitizer build (ASan + UBSan, fuzz targets) =="
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-asan" -G Ninja \
  -DZEPH_SANITIZE=ON -DZEPH_FUZZ=ON -DZEPH_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
# allocator_release_to_os_interval_ms=-1: the allocator then never reads the
# clock while it holds its lock; under faketime (the whole-program tests) that
# clock read is faketime's first, which allocates, and the process would
# deadlock before main.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_release_to_os_interval_ms=-1 LSAN_OPTIONS=suppressions=$root/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== package =="
# The package as scripts/package.sh makes it (a Release tree for /usr, lintian
# included), and the package tests again on that one.
"$root/scripts/package.sh"
debs=("$root"/dist/zeph_*.deb)
ZEPH_DEB="$(ls -t "${debs[@]}" | head -n1)" "$root/build/tests/test_package"
