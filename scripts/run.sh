#!/usr/bin/env bash
# Installs what is missing, builds Tarnlight (release) and starts it.
# With a display it opens the main window; without one it shows the command-line mode.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

build="$root/build"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTARNLIGHT_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/src/tarnlight" "$@"
fi
echo "No display: running the command-line mode."
exec "$build/src/tarnlight" "${@:-logfile=$root/build/tarnlight-demo.log}"
