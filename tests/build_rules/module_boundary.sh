#!/bin/sh
# The display module and the executable meet only through the table of
# services that the module's entry point is handed (host/host_module.h):
#   module_boundary.sh MODULE EXE ARCHIVE_DIR
# 1. The module imports no symbol of the layer: each symbol it leaves
#    undefined is defined by one of the libraries it needs (the C and C++
#    runtimes, GLib, GTK and their kin), or in a sanitizer build by the
#    sanitizers' runtime; none is defined by a part of the layer (the
#    archives libwin16_PART.a in ARCHIVE_DIR).
# 2. The module exports no function of its own but its two entry points and
#    the calls of its libraries it stands in front of (the gates before the
#    toolkit's accessibility bridge: each is a function that one of the
#    libraries it needs defines too, and nothing the layer defines).
# 3. The executable exports no symbol of the layer.
set -eu
module="$1"
exe="$2"
lib="$3"
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "module_boundary: $*" >&2
  failed=1
}

for p in "$lib"/libwin16_*.a; do
  nm --defined-only "$p" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }'
done | sort -u >"$work/layer"
[ -s "$work/layer" ] || fail "no archive of the layer in $lib"

# 1. what the module imports
nm -D --undefined-only "$module" | awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' | sort -u >"$work/imports"
[ -s "$work/imports" ] || fail "nm shows nothing that $module imports"
ldd "$module" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' | sort -u >"$work/needed"
[ -s "$work/needed" ] || fail "ldd shows no library that $module needs"
while read -r l; do nm -D --defined-only "$l" | awk '{ sub(/@.*/, "", $3); print $3 }'; done <"$work/needed" |
  sort -u >"$work/provided"
comm -12 "$work/imports" "$work/layer" >"$work/from_layer"
if [ -s "$work/from_layer" ]; then
  fail "$module imports the layer's symbols by name:"
  c++filt <"$work/from_layer" | sed 's/^/  /' >&2
fi
comm -23 "$work/imports" "$work/provided" | grep -Ev '^__(asan|ubsan|lsan|sanitizer)_' >"$work/unknown" || true
if [ -s "$work/unknown" ]; then
  fail "$module imports what none of its libraries defines:"
  c++filt <"$work/unknown" | sed 's/^/  /' >&2
fi

# 2. what the module exports
# (The C++ library's own templates, which its headers keep visible, may be
# there too: std:: and __gnu_cxx::.)
nm -D --defined-only "$module" | awk '$2 ~ /^[TW]$/ { print $3 }' |
  grep -Ev '^(win16_gtk_open_display|win16_gtk_module_interface)$|^_Z(NK?)?(St|9__gnu_cxx)' | sort -u |
  comm -23 - "$work/provided" >"$work/module_exports" || true
if [ -s "$work/module_exports" ]; then
  fail "$module exports functions besides its entry points:"
  c++filt <"$work/module_exports" | sed 's/^/  /' >&2
fi

# 3. what the executable exports
nm -D --defined-only "$exe" | awk '{ print $3 }' | sort -u >"$work/exports"
comm -12 "$work/exports" "$work/layer" >"$work/exported_layer"
if [ -s "$work/exported_layer" ]; then
  fail "$exe exports the layer's symbols:"
  c++filt <"$work/exported_layer" | sed 's/^/  /' >&2
fi

[ "$failed" = 0 ] || exit 1
echo "the module imports $(wc -l <"$work/imports") symbols, none of the layer's; $exe exports $(wc -l <"$work/exports") symbols, none of the layer's"
