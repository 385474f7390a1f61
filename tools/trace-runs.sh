#!/usr/bin/env bash
# Runs a fixed set of headless sessions and keeps each one's trace, so that a
# restructuring can be checked to draw exactly what it drew before:
#   tools/trace-runs.sh BUILD_DIR OUT_DIR     (once on the old tree, once on the new)
#   diff -r OLD_OUT NEW_OUT
# Every run has today fixed at 5 July 2001 (faketime) and the same arguments.
set -euo pipefail
build="$(cd "${1:?build dir}" && pwd)"
out="${2:?output dir}"
exe="$build/app/zeph"
[ -x "$exe" ] || { echo "trace-runs: no $exe" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# faketime's library is preloaded directly: the wrapper names a semaphore by
# its process id, and one left by a killed wrapper stops a later one.
fake=""
for f in /usr/lib/*/faketime/libfaketime.so.1; do [ -f "$f" ] && { fake="$f"; break; }; done
[ -n "$fake" ] || { echo "trace-runs: faketime's library is not installed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # NAME SCRIPT-TEXT ARGS...
  local name="$1" script="$2"
  shift 2
  printf '%b' "$script" >"$work/$name.txt"
  (cd "$work" && WIN16_TRACE="$out/$name.jsonl" LD_PRELOAD="$fake" FAKETIME='@2001-07-05 12:00:00' \
    "$exe" --headless --input "$work/$name.txt" --print-to "$name.pdf" "$@" >/dev/null 2>&1) || true
}

run start 'wait\n' 16031973
run navigate 'click 204\nclick 205\nclick 202\nclick 201\nclick 203\nclick 206\n' 16031973
run calculate 'click 103\nkey End\nkey Backspace\nkey Backspace\ntype 16\nkey Enter\n' 16031973
run date_error 'click 101\nkey End\nkey Backspace\ntype 9\nkey Home\ntype 9\nclick 200\nkey Enter\n' 16031973
run resize 'resize 900 600\nresize 539 312\nminimize\nrestore\n' 16031973
run print 'click 207\n' 01011900
run wide 'click 103\nkey Home\nkey Shift+End\ntype 16\nkey Tab\nkey Shift+End\ntype 7\nkey Enter\nresize 8000 1200\n' 16031973
run keys 'key Tab\nkey Tab\nkey Shift+Tab\nkey Space\nkey Alt+F4\n' 29021980
run rejected_start 'wait\n' 31041980
run pointer 'down 205 36\nmove 225 36\nup 225 36\ntype 2002\ndown 308 18\nmove 450 250\nup 450 250\nclick 350 41\nmove 100 65\nsnapshot shot.png\nclose\n' 16031973
