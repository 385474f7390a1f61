#!/bin/sh
# The layer's rules (layer_rules.sh) refuse what they are there to refuse:
#   layer_rules_refuse.sh SOURCE_DIR ARCHIVE_DIR LINKS_FILE UPWARD_OBJECT
# each breach made in a copy of the tree, its archives or its links:
# 1. USER, COMMDLG or SHELL includes a host's header;
#    a host or SHELL includes a header of one of USER's rooms; one of USER's
#    rooms includes the accessible model's header or names its namespace;
# 2. GDI's target links USER (a cycle of links);
# 3. GDI's archive holds an object that calls USER (a cycle of uses).
set -eu
root="$1"
lib="$2"
links="$3"
upward="$4"
rules="$(dirname "$0")/layer_rules.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# refused WHAT EXPECTED SOURCE_DIR ARCHIVE_DIR LINKS_FILE: the rules fail and say EXPECTED.
refused() {
  what="$1"
  expected="$2"
  shift 2
  if sh "$rules" "$@" >"$work/out" 2>&1; then
    echo "layer_rules_refuse: the rules let through $what" >&2
    failed=1
  elif ! grep -qF "$expected" "$work/out"; then
    echo "layer_rules_refuse: the rules refused $what without saying \"$expected\":" >&2
    sed 's/^/  /' "$work/out" >&2
    failed=1
  fi
}

sh "$rules" "$root" "$lib" "$links" >/dev/null || {
  echo "layer_rules_refuse: the tree itself breaks the rules (BuildRules.LayerKeepsItsLayers says how)" >&2
  exit 1
}

mkdir -p "$work/tree"
cp -R "$root/win16" "$work/tree/win16"
for f in user/painting/painting.cpp user/driver.h commdlg/print_dlg.cpp shell/shell_execute.cpp; do
  cp "$work/tree/win16/$f" "$work/kept"
  printf '#include "host/headless/headless.h"\n' >>"$work/tree/win16/$f"
  refused "a host header in $f" "$f:" "$work/tree" "$lib" "$links"
  cp "$work/kept" "$work/tree/win16/$f"
done
# FILE|LINE ADDED|WHAT THE RULES SAY
while IFS='|' read -r f added expected; do
  cp "$work/tree/win16/$f" "$work/kept"
  printf '%s\n' "$added" >>"$work/tree/win16/$f"
  refused "$added in $f" "$f:$(wc -l <"$work/tree/win16/$f"):$added ($expected" "$work/tree" "$lib" "$links"
  cp "$work/kept" "$work/tree/win16/$f"
done <<'EOF'
host/headless/headless_host.cpp|#include "user/windows/window.h"|a host sees USER only
shell/shell_execute.cpp|#include "user/messages/messages.h"|a room of USER is USER's own
user/painting/painting.cpp|#include "user/accessibility/accessible_notes.h"|USER tells the accessible model
user/windows/destroy_window.cpp|namespace win16::a11y { void resetModel(); }|USER tells the accessible model
user/state_reset.cpp|#include "user/accessible.h"|USER tells the accessible model
EOF

sed 's/^\(gdi .*\)$/\1;win16_user/' "$links" >"$work/links"
refused "GDI linking USER" "win16_gdi links win16_user" "$root" "$lib" "$work/links"
refused "a cycle of links" "the parts' links have a cycle" "$root" "$lib" "$work/links"

mkdir -p "$work/lib"
cp "$lib"/libwin16_*.a "$work/lib/"
ar q "$work/lib/libwin16_gdi.a" "$upward"
refused "GDI calling USER" "gdi uses what user" "$root" "$work/lib" "$links"
refused "a cycle of uses" "the parts' uses of each other have a cycle" "$root" "$work/lib" "$links"

[ "$failed" = 0 ] || exit 1
echo "the layer's rules refuse a host header below the hosts, a room of USER seen from outside it, the accessible model named by USER's other rooms, an upward link, an upward call and a cycle"
