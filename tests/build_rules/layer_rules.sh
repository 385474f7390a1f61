#!/bin/sh
# The layer's own layering, as the build has it:
#   layer_rules.sh SOURCE_DIR ARCHIVE_DIR LINKS_FILE
# ARCHIVE_DIR holds the parts' static libraries (libwin16_PART.a); each line
# of LINKS_FILE is a part and what its target links (PART LINK;LINK;...).
# The parts stand in this order, each on the ones before it: KERNEL, the
# trace, GDI, USER, then SHELL and COMMDLG side by side, the headless host,
# the runtime. (The GTK host is a module above them all, rule 4.)
# 1. A part includes only its own headers, those of the parts below it and
#    the API headers of itself and the parts below: no header of a part
#    above it, of a host (win16/host/) or of the runtime. What a lower part
#    needs from above is an interface of its own (gdi/device.h, user/driver.h).
# 2. A part's target links only parts below it, and the links between the
#    parts have no cycle.
# 3. No symbol that a part's archive leaves undefined is defined by a part
#    beside or above it, and the parts' uses of each other have no cycle.
# 4. A host (win16/host/, both hosts) sees USER only through user/input.h,
#    nonclient.h, inspect.h, accessible.h and driver.h, never the API of
#    win16/user.h, and nothing of commdlg, shell or the runtime; those
#    headers include no API beyond the types and the virtual keys (and the
#    driver, GDI's screen). Nothing outside USER includes a header of USER's
#    rooms (user/ROOM/NAME.h: user/windows/window.h, the records, and the
#    rest); the headers at USER's top are the ones the others may name.
# 5. No source of the layer names the program: its name, version and
#    document name come from the program's build (kernel/program_info.h).
# 6. USER's rooms other than the accessible model (user/accessibility/) tell
#    it what happens through their seam (user/windows/window_events.h): none
#    includes its headers or accessible.h, nor names its namespace (a11y).
set -eu
src="$1/win16"
lib="$2"
links="$3"
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "layer_rules: $*" >&2
  failed=1
}

parts="kernel trace gdi user shell commdlg headless runtime"
# The rank of a part: a part stands on the parts of lower rank only.
rank() {
  case "$1" in
    kernel) echo 0 ;;
    trace) echo 1 ;;
    gdi) echo 2 ;;
    user) echo 3 ;;
    shell | commdlg) echo 4 ;;
    host | headless | gtk) echo 5 ;;
    runtime) echo 6 ;;
    *) echo 9 ;;
  esac
}
# The part a quoted include belongs to: its folder, or for an API header
# (win16/*.h) the part that implements it; the whole API (win16.h) belongs
# to no part and stands at the top.
owner() {
  case "$1" in
    win16/types.h | win16/kernel.h | win16/resources.h) echo kernel ;;
    win16/gdi.h) echo gdi ;;
    win16/user.h | win16/keys.h | win16/access.h) echo user ;;
    win16/shell.h) echo shell ;;
    win16/commdlg.h) echo commdlg ;;
    */*) echo "${1%%/*}" ;;
    *) echo api ;;
  esac
}

# 1. includes (quoted includes only; system headers are free); one awk reads
# them all, with the ranks and owners above.
: >"$work/includes"
for part in kernel trace gdi user shell commdlg; do
  find "$src/$part" \( -name '*.cpp' -o -name '*.h' \) | sort >"$work/files"
  [ -s "$work/files" ] || continue
  # shellcheck disable=SC2046
  grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $(cat "$work/files") /dev/null |
    awk -v part="$part" -v src="$src/" '
      function rank(p) {
        if (p == "kernel") return 0
        if (p == "trace") return 1
        if (p == "gdi") return 2
        if (p == "user") return 3
        if (p == "shell" || p == "commdlg") return 4
        if (p == "host" || p == "headless" || p == "gtk") return 5
        if (p == "runtime") return 6
        return 9
      }
      function owner(h) {
        if (h == "win16/types.h" || h == "win16/kernel.h" || h == "win16/resources.h") return "kernel"
        if (h == "win16/gdi.h") return "gdi"
        if (h == "win16/user.h" || h == "win16/keys.h" || h == "win16/access.h") return "user"
        if (h == "win16/shell.h") return "shell"
        if (h == "win16/commdlg.h") return "commdlg"
        if (index(h, "/")) return substr(h, 1, index(h, "/") - 1)
        return "api"
      }
      {
        # FILE:LINE:TEXT
        f = $0; sub(/:.*/, "", f)
        rest = substr($0, length(f) + 2)
        line = rest; sub(/:.*/, "", line)
        header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
        o = owner(header)
        if (o == part || rank(o) < rank(part)) next
        printf "%s:%s: %s includes \"%s\" (of %s, which stands beside or above it)\n", substr(f, length(src) + 1), line, part, header, o
      }' >>"$work/includes"
done
if [ -s "$work/includes" ]; then
  sed 's/^/layer_rules: /' "$work/includes" >&2
  failed=1
fi

# 4. the hosts, and USER's records
: >"$work/hosts"
# (One grep over all the files: its lines are FILE:LINE:TEXT, and no file's
# name holds a quote, so the patterns below see the included name only.)
# shellcheck disable=SC2046
grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $(find "$src/host" -name '*.cpp' -o -name '*.h' | sort) /dev/null |
  grep -Ev '"(user/(input|nonclient|inspect|accessible|driver)\.h|host/[a-z0-9_/]+\.h|kernel/[a-z0-9_]+\.h|trace/[a-z0-9_]+\.h|gdi/[a-z0-9_]+\.h|win16/(types|keys|kernel|gdi)\.h)"' |
  sed "s|^$src/||; s|\$| (a host sees USER only through its host-facing headers)|" >>"$work/hosts" || true
for h in input nonclient inspect accessible driver; do
  allowed='win16/(types|keys)\.h'
  [ "$h" = driver ] && allowed='win16/types\.h|gdi/device\.h'
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/user/$h.h" | grep -Ev "\"($allowed)\"" |
    sed "s|^|user/$h.h:|" >>"$work/hosts" || true
done
# shellcheck disable=SC2046
grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"user/[a-z0-9_]*/' \
  $(find "$src" -path "$src/user" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort) /dev/null |
  sed "s|^$src/||; s|\$| (a room of USER is USER's own; outside it, only the headers at its top)|" >>"$work/hosts" || true
if [ -s "$work/hosts" ]; then
  sed 's/^/layer_rules: /' "$work/hosts" >&2
  failed=1
fi

# 6. the accessible model's insides, outside the model
: >"$work/model"
for f in $(find "$src/user" -path "$src/user/accessibility" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort); do
  [ "$f" = "$src/user/accessible.h" ] && continue
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"user/(accessibility/|accessible\.h")|\ba11y\b' "$f" |
    sed "s|^|${f#"$src"/}:|; s|\$| (USER tells the accessible model through user/windows/window_events.h only)|" >>"$work/model" || true
done
if [ -s "$work/model" ]; then
  sed 's/^/layer_rules: /' "$work/model" >&2
  failed=1
fi

# 5. the program's name
if grep -rniI --include='*.cpp' --include='*.h' --include='*.c' 'zeph' "$src" >"$work/named"; then
  sed "s|^$src/|layer_rules: names the program: |" "$work/named" >&2
  failed=1
fi

# A cycle in a graph of "FROM TO" lines, or nothing.
cycle() {
  if ! tsort "$1" >/dev/null 2>"$work/tsort"; then
    grep -v 'input contains a loop' "$work/tsort" | sed 's/^tsort: //' | tr '\n' ' '
    echo
  fi
}

# 2. what the parts' targets link
: >"$work/link_edges"
for part in $parts; do
  line=$(grep "^$part " "$links" || true)
  [ -n "$line" ] || {
    fail "$links says nothing of win16_$part"
    continue
  }
  for l in $(printf '%s\n' "${line#* }" | tr ';' ' '); do
    case $(printf '%s\n' "$l" | tr '[:upper:]' '[:lower:]') in
      win16_api) continue ;;
      win16_*) to=${l#win16_} ;;
      *gtk* | *gdk* | *atk*) to=gtk ;;
      *) continue ;;
    esac
    echo "$part $to" >>"$work/link_edges"
    [ "$(rank "$to")" -lt "$(rank "$part")" ] || fail "win16_$part links $l, which stands beside or above it"
  done
done
c=$(cycle "$work/link_edges")
[ -z "$c" ] || fail "the parts' links have a cycle through: $c"

# 3. the symbols the archives need
defined() {  # the strong definitions of a part
  nm --defined-only "$lib/libwin16_$1.a" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u
}
: >"$work/use_edges"
for part in $parts; do
  if [ -s "$lib/libwin16_$part.a" ]; then
    defined "$part" >"$work/defined_$part"
    nm -u "$lib/libwin16_$part.a" | awk '{ print $NF }' | sort -u >"$work/undefined_$part"
  else
    fail "no $lib/libwin16_$part.a"
    : >"$work/defined_$part"
    : >"$work/undefined_$part"
  fi
done
for part in $parts; do
  for other in $parts; do
    [ "$other" = "$part" ] && continue
    comm -12 "$work/undefined_$part" "$work/defined_$other" >"$work/used"
    [ -s "$work/used" ] || continue
    echo "$part $other" >>"$work/use_edges"
    if [ "$(rank "$other")" -ge "$(rank "$part")" ]; then
      fail "$part uses what $other (beside or above it) defines:"
      c++filt <"$work/used" | sed 's/^/  /' >&2
    fi
  done
done
c=$(cycle "$work/use_edges")
[ -z "$c" ] || fail "the parts' uses of each other have a cycle through: $c"

[ "$failed" = 0 ] || exit 1
echo "each part includes, links and calls only the parts below it, with no cycle; the hosts see USER through its host-facing headers, and nothing outside USER a header of its rooms; USER's other rooms tell the accessible model through their seam; no layer source names the program"
