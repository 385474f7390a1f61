#!/usr/bin/env bash
# Builds zeph if needed and runs it with the given arguments. When there is
# something to build (the first run configures build/ and builds the
# program), it says so on standard error stage by stage, with the build's
# progress and how long each stage took; the build's whole output is kept in
# build-logs/.
# With nothing to build it says nothing and starts the program at once.
# JOBS=N sets the parallel jobs (default: every CPU).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export ZEPH_LOGS="${ZEPH_LOGS:-$root/build-logs}"
build="$root/build"
jobs="${JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"

if [ ! -f "$build/build.ninja" ]; then
  echo "== configure: the build tree (build/), once" >&2
  mkdir -p "$ZEPH_LOGS"
  start=$SECONDS
  cmake -S "$root" -B "$build" -G Ninja >"$ZEPH_LOGS/run-configure.log" 2>&1 || {
    cat "$ZEPH_LOGS/run-configure.log" >&2
    exit 1
  }
  echo "   done in $((SECONDS - start))s" >&2
fi
# The build talks only when it has something to do.
mkdir -p "$ZEPH_LOGS"
cmake --build "$build" --target zeph -j "$jobs" 2>&1 |
  QUIET_LAZY_HEADER="== build: the program (build/app/zeph), with a progress line every 10 seconds" \
    "$root/scripts/lib/quiet.py" build "$ZEPH_LOGS/run-build.log" >&2
# With no display, the chart is drawn to a picture in the current folder
# (unless the arguments already say what to do without one).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  ! printf '%s\n' "$@" | grep -qE '^--(headless|snapshot|input|print-to|dump-accessible|help|version)(=|$)|^-[hV]$'; then
  picture="$PWD/zeph.png"
  "$build/app/zeph" --snapshot "$picture" "$@"
  echo "run.sh: no display is set: the dialog is drawn to $picture"
  exit 0
fi
exec "$build/app/zeph" "$@"
