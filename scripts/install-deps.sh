#!/usr/bin/env bash
# Installs every Debian package that building, running and testing zeph needs.
# Idempotent: when everything is present it does nothing and needs no rights.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format clang-tidy git
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libgtk-3-dev libx11-dev libwayland-dev libpng-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth x11-utils xdotool imagemagick weston openbox metacity
  faketime poppler-utils time strace
  dbus dbus-daemon at-spi2-core libatspi2.0-dev libdbus-1-dev
  orca speech-dispatcher libao4 python3 python3-gi gir1.2-gtk-3.0
  nlohmann-json3-dev
  dpkg-dev fakeroot file lintian desktop-file-utils appstream librsvg2-bin man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
