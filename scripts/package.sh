#!/usr/bin/env bash
# Makes the Debian package: builds a Release tree of the program alone
# (build-package/, with Debian's hardening flags), and writes
#   dist/zeph_VERSION_ARCH.deb   the package, checked with lintian
#   dist/zeph-main.png           the screenshot that the AppStream file
#                                names, for the home page
# Install it with: sudo apt-get install ./dist/zeph_*.deb
# Each stage says what it does and how long it took; the build's whole output
# is kept in build-logs/. JOBS=N sets the parallel jobs (default: every CPU).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export ZEPH_LOGS="${ZEPH_LOGS:-$root/build-logs}"
# shellcheck source=lib/stages.sh
source "$root/scripts/lib/stages.sh"
stage "package: dependencies" "the Debian packages that the build needs"
"$root/scripts/install-deps.sh"
build="$root/build-package"
dist="$root/dist"
jobs="${JOBS:-$(nproc)}"

# The package's files and archives carry the last commit's time, and CPack
# writes them in a fixed order with root as their owner: two runs on the same
# commit make the same bytes (the test Package.TwoRunsMakeTheSameBytes).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CMakeLists.txt")"
fi
export SOURCE_DATE_EPOCH

# The compiler and linker flags that Debian builds its packages with, with
# every hardening option on.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"

# Configured for /usr, the package's prefix, so that the install folders are
# Debian's: a private module goes under the multiarch library folder, where
# it needs no ldconfig call in the package's scripts.
stage "package: build" "a Release tree of the program alone for /usr (build-package/)"
QUIET_WHAT=configure quietly silent package-configure cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DZEPH_TESTS=OFF -DZEPH_BENCHMARKS=OFF -DZEPH_FUZZ=OFF \
  -DZEPH_SANITIZE=OFF
quietly build package-build cmake --build "$build" -j "$jobs"
quietly build package-screenshot cmake --build "$build" --target zeph_screenshot

stage "package: pack" "the .deb with CPack (times of the last commit)"
rm -rf "$build/package"
QUIET_WHAT=cpack quietly silent package-cpack sh -c 'cd "$1" && cpack -G DEB -B "$1/package"' sh "$build" || {
  cat "$ZEPH_LOGS/package-cpack.log" >&2
  exit 1
}
debs=("$build"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: cpack made no single .deb" >&2; exit 1; }
mkdir -p "$dist"
deb="$dist/$(basename "${debs[0]}")"
mv -f "${debs[0]}" "$deb"
cp -f "$build/desktop/zeph-main.png" "$dist/zeph-main.png"

stage "package: lintian" "Debian's checks of the package"
# One run, its findings shown and its status kept; lintian leaves its ELF
# cache in the temporary folder, so it gets one of its own.
lint_tmp="$(mktemp -d)"
lint_status=0
QUIET_WHAT=lintian quietly plain package-lintian env TMPDIR="$lint_tmp" lintian --fail-on error --display-info "$deb" ||
  lint_status=$?
rm -rf "$lint_tmp"
[ "$lint_status" -eq 0 ] || { echo "package: lintian reports errors" >&2; exit 1; }
stage_end
echo "package: $deb ($(stat -c %s "$deb") bytes)"
[ -n "${ZEPH_NESTED:-}" ] || stages_summary
