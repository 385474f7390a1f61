#!/bin/sh
# The layer's own layering, as the build has it:
#   layer_rules.sh SOURCE_DIR ARCHIVE_DIR KERNEL_LINKS GDI_LINKS
# ARCHIVE_DIR holds the parts' static libraries (libwin16_PART.a); the two
# LINKS are what win16_kernel and win16_gdi link (a ;-list).
# 1. KERNEL includes only its own headers and its API; the trace adds its
#    own; GDI adds its own and the GDI API. None includes USER, the hosts,
#    commdlg, shell or the runtime.
# 2. KERNEL links no other part; GDI links only KERNEL and the trace.
# 3. No symbol that KERNEL leaves undefined is defined by another part, and
#    none that GDI leaves undefined is defined by a part above it.
# 4. A host (win16/host/, both hosts) sees USER only through user/input.h,
#    nonclient.h, inspect.h and accessible.h, never the API of win16/user.h,
#    and nothing of commdlg, shell or the runtime; those four headers include
#    no API beyond the types and the virtual keys. Nothing outside USER
#    includes USER's records (user/wnd.h).
# 5. No source of the layer names the program: its name, version and
#    document name come from the program's build (kernel/program_info.h).
set -eu
src="$1/win16"
lib="$2"
kernel_links="$3"
gdi_links="$4"
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "layer_rules: $*" >&2
  failed=1
}

# 1. includes: PART ALLOWED-PATTERN (quoted includes only; system headers are free)
check_includes() {
  part="$1"
  allowed="$2"
  for f in "$src/$part"/*.cpp "$src/$part"/*.h; do
    [ -e "$f" ] || continue
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f" | while IFS= read -r line; do
      header=$(printf '%s\n' "$line" | sed 's/.*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/')
      if ! printf '%s\n' "$header" | grep -Eq "^($allowed)\$"; then
        echo "layer_rules: ${f#"$src"/}:${line%%:*}: $part includes \"$header\"" >&2
        echo x
      fi
    done
  done
}
kernel_api='win16/types\.h|win16/kernel\.h|win16/resources\.h'
bad=$(
  check_includes kernel "kernel/[a-z0-9_]+\.h|$kernel_api"
  check_includes trace "kernel/[a-z0-9_]+\.h|trace/[a-z0-9_]+\.h|$kernel_api"
  check_includes gdi "kernel/[a-z0-9_]+\.h|trace/[a-z0-9_]+\.h|gdi/[a-z0-9_]+\.h|$kernel_api|win16/gdi\.h"
)
[ -z "$bad" ] || failed=1

# 4. the hosts, and USER's records
: >"$work/hosts"
for f in $(find "$src/host" -name '*.cpp' -o -name '*.h' | sort); do
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f" |
    grep -Ev '"(user/(input|nonclient|inspect|accessible)\.h|host/[a-z0-9_/]+\.h|kernel/[a-z0-9_]+\.h|trace/[a-z0-9_]+\.h|gdi/[a-z0-9_]+\.h|win16/(types|keys|kernel|gdi)\.h)"' |
    sed "s|^|${f#"$src"/}:|; s|\$| (a host sees USER only through its host-facing headers)|" >>"$work/hosts" || true
done
for h in input nonclient inspect accessible; do
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/user/$h.h" | grep -Ev '"win16/(types|keys)\.h"' |
    sed "s|^|user/$h.h:|" >>"$work/hosts" || true
done
grep -rln --include='*.cpp' --include='*.h' '#[[:space:]]*include[[:space:]]*"user/wnd\.h"' "$src" | grep -v "^$src/user/" |
  sed 's|^|includes USER'"'"'s records outside USER: |' >>"$work/hosts" || true
if [ -s "$work/hosts" ]; then
  sed 's/^/layer_rules: /' "$work/hosts" >&2
  failed=1
fi

# 5. the program's name
if grep -rniI --include='*.cpp' --include='*.h' --include='*.c' 'zeph' "$src" >"$work/named"; then
  sed "s|^$src/|layer_rules: names the program: |" "$work/named" >&2
  failed=1
fi

# 2. what the two targets link
upper='win16_(user|host|headless|commdlg|shell|runtime|gtk)|gtk|gdk|atk'
printf '%s\n' "$kernel_links" | tr ';' '\n' | grep -E 'win16_|gtk' | grep -v '^win16_api$' |
  while read -r l; do echo "layer_rules: win16_kernel links $l" >&2; echo x; done | grep -q x && failed=1
printf '%s\n' "$gdi_links" | tr ';' '\n' | grep -Ei "$upper" |
  while read -r l; do echo "layer_rules: win16_gdi links $l" >&2; echo x; done | grep -q x && failed=1

# 3. the symbols the archives need: PART PARTS-THAT-MUST-NOT-PROVIDE-THEM
defined() {  # the strong definitions of these parts
  for p in "$@"; do nm --defined-only "$lib/libwin16_$p.a" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }'; done | sort -u
}
check_symbols() {
  part="$1"
  shift
  [ -s "$lib/libwin16_$part.a" ] || {
    fail "no $lib/libwin16_$part.a"
    return
  }
  defined "$@" >"$work/above"
  nm -u "$lib/libwin16_$part.a" | awk '{ print $NF }' | sort -u | comm -12 - "$work/above" >"$work/used"
  if [ -s "$work/used" ]; then
    fail "$part uses what $* define:"
    c++filt <"$work/used" | sed 's/^/  /' >&2
  fi
}
above_gdi="user host headless commdlg shell runtime"
check_symbols kernel trace gdi $above_gdi
check_symbols trace gdi $above_gdi
check_symbols gdi $above_gdi

[ "$failed" = 0 ] || exit 1
echo "KERNEL and GDI include and link nothing above them; the hosts see USER through its host-facing headers; no layer source names the program"
