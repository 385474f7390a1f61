#!/usr/bin/env bash
# The loop while changing a part: rebuilds the test programs of the parts
# changed and runs their tests, in build/ (made if missing), in seconds.
#   scripts/unit-tests.sh              the parts of the files changed since
#                                      the last commit (git status)
#   scripts/unit-tests.sh PATH...      the parts these files or folders are in
#                                      (win16/user/edit.cpp, chart, tests/gdi)
# A source folder's tests are the test folder that mirrors it (win16/user:
# tests/user); a change in the layer runs the conformance tests too, and one
# in the API headers or tests/support every unit test. It says which test
# programs it runs, shows a failed test's output and ctest's summary; the
# whole output is kept in build-logs/. JOBS=N sets the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
jobs="${JOBS:-$(nproc)}"
export ZEPH_LOGS="${ZEPH_LOGS:-$root/build-logs}"
mkdir -p "$ZEPH_LOGS"

if [ $# -gt 0 ]; then
  paths=()
  for p in "$@"; do paths+=("$(realpath --relative-to="$root" "$p")"); done
else
  mapfile -t paths < <(cd "$root" && { git diff --name-only HEAD; git ls-files --others --exclude-standard; } | sort -u)
  if [ ${#paths[@]} -eq 0 ]; then
    echo "unit-tests: nothing changed since the last commit; name the files or folders (scripts/unit-tests.sh win16/user)" >&2
    exit 2
  fi
fi

# The folder under tests/ that mirrors one path (win16/user/edit.cpp:
# user), "all" for every unit test, or nothing; a layer part's path gets
# "+conformance" too.
mirror_of() {
  local p="$1" dir
  # The README's examples are run by tests/docs.
  case "$p" in README.md) echo docs; return ;; esac
  [ -d "$root/$p" ] && dir="$p" || dir="$(dirname "$p")"
  case "$dir" in
    tests/support | tests/support/* | win16/include | win16/include/*) echo all ;;
    tests) ;;
    tests/*) echo "${dir#tests/}" ;;
    win16/tools | win16/tools/*) echo tools/rc ;;
    win16/*) echo "${dir#win16/} +conformance" ;;
    app | app/* | calendar | calendar/* | chart | chart/* | link | link/* | texts | texts/* | wndobj | wndobj/* | res | res/*)
      echo "$dir"
      ;;
  esac
}

# The test programs of a mirror folder: the folder's own and those of the
# folders under it (tests/host holds test_host_gtk and test_host_headless);
# with none, those of the folder above.
programs_in() {
  local dir="$1" name found
  while [ -n "$dir" ] && [ "$dir" != . ]; do
    name="test_${dir//\//_}"
    found="$(grep -E "^${name}(_|\$)" <<<"$known" || true)"
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
    dir="$(dirname "$dir")"
  done
}

if [ ! -f "$build/build.ninja" ]; then
  echo "== configure: build/, once"
  cmake -S "$root" -B "$build" -G Ninja -DZEPH_WERROR=ON >"$ZEPH_LOGS/unit-configure.log" 2>&1 || {
    cat "$ZEPH_LOGS/unit-configure.log" >&2
    exit 1
  }
fi
known="$(cmake --build "$build" --target help | sed -n 's/^\(test_[a-z0-9_]*\): .*/\1/p')"

wanted=()
all=0
for p in "${paths[@]}"; do
  for m in $(mirror_of "$p"); do
    case "$m" in
      all) all=1 ;;
      +conformance) wanted+=(test_conformance) ;;
      *) mapfile -t -O "${#wanted[@]}" wanted < <(programs_in "$m") ;;
    esac
  done
done

# Only test programs that exist.
targets=()
if [ "$all" -eq 0 ]; then
  for prog in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    if grep -qx "$prog" <<<"$known"; then targets+=("$prog"); fi
  done
  if [ ${#targets[@]} -eq 0 ]; then
    echo "unit-tests: no test program covers ${paths[*]}; scripts/test.sh runs everything" >&2
    exit 2
  fi
  echo "== unit tests of: ${targets[*]}"
  labels="^($(IFS='|'; echo "${targets[*]}"))\$"
else
  echo "== every unit test (a shared header or test helper changed)"
  labels='^unit$'
fi

# The test programs, and the program that many tests run as ZEPH_EXE.
build_args=()
[ "$all" -eq 1 ] || build_args=(--target zeph "${targets[@]}")
cmake --build "$build" -j "$jobs" "${build_args[@]}" 2>&1 | "$root/scripts/lib/quiet.py" build "$ZEPH_LOGS/unit-build.log" || {
  echo "unit-tests: the build failed; its whole output: $ZEPH_LOGS/unit-build.log" >&2
  exit 1
}
ctest --test-dir "$build" -L "$labels" -j "$jobs" --output-on-failure --no-label-summary 2>&1 |
  "$root/scripts/lib/quiet.py" ctest "$ZEPH_LOGS/unit-tests.log"
