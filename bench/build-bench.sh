#!/usr/bin/env bash
# Builds the given benchmark targets in the release folder build/ (configured without tests
# when it is new, with the benchmark programs turned on), after installing what is missing.
# Usage: bench/build-bench.sh target...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
build="$root/build"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTARNLIGHT_BUILD_TESTS=OFF >/dev/null
cmake "$build" -DTARNLIGHT_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "$@" >/dev/null
