#!/usr/bin/env bash
# Builds zeph if needed and runs it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target zeph >/dev/null
exec "$root/build/app/zeph" "$@"
