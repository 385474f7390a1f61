#!/bin/sh
# The executable has no GTK of its own, and a headless run never loads it:
#   no_gtk_when_headless.sh ZEPH WORK_DIR
# 1. readelf: no DT_NEEDED entry of zeph names GTK, GDK or ATK.
# 2. strace: a --snapshot run (also with a display named) opens no libgtk-3
#    or libgdk-3, and the GTK host module is not loaded.
set -eu
exe="$1"
work="$2"
fail() {
  echo "no_gtk_when_headless: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"

readelf -d "$exe" >"$work/dynamic.txt"
grep -q 'NEEDED.*libcairo' "$work/dynamic.txt" || fail "readelf shows no NEEDED entries of $exe"
if grep -Ei 'NEEDED.*lib(gtk|gdk|atk)' "$work/dynamic.txt"; then
  fail "$exe needs GTK"
fi

# The leak checker of the sanitizer build refuses to run under ptrace; this
# run is about the libraries loaded, not leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
for display in "" ":4093"; do
  rm -f "$work/shot.png" "$work/opens.txt"
  env -u DISPLAY -u WAYLAND_DISPLAY ${display:+DISPLAY=$display} \
    strace -f -qq -e trace=open,openat -o "$work/opens.txt" "$exe" --snapshot "$work/shot.png" 16031973 2>/dev/null ||
    fail "the snapshot run failed (display '$display')"
  [ -s "$work/shot.png" ] || fail "the snapshot run wrote no PNG"
  grep -q 'libcairo\.so' "$work/opens.txt" || fail "strace saw no library opened"
  if grep -E 'libgtk-3|libgdk-3|win16-gtk\.so' "$work/opens.txt"; then
    fail "a headless run (display '$display') loaded GTK"
  fi
done
echo "zeph needs no GTK and a headless run loads none"
