#!/usr/bin/env bash
# Builds zeph if needed and runs it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target zeph >/dev/null
# With no display, the chart is drawn to a picture in the current folder
# (unless the arguments already say what to do without one).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
  ! printf '%s\n' "$@" | grep -qE '^--(headless|snapshot|input|print-to|dump-accessible|help|version)(=|$)|^-[hV]$'; then
  picture="$PWD/zeph.png"
  "$root/build/app/zeph" --snapshot "$picture" "$@"
  echo "run.sh: no display is set: the dialog is drawn to $picture"
  exit 0
fi
exec "$root/build/app/zeph" "$@"
