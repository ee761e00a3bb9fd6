#!/usr/bin/env bash
# Builds the window tests and runs them against the throwaway servers with a screenshot
# folder set: each window test saves a PNG of its window in a real state (logged on, data
# visible) into build/screenshots/, named after what it shows. Extra arguments go to the
# test program (for example --gtest_filter='Logon*').
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

build="$root/build"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The benchmarks configure this folder without tests; the pictures need them.
cmake "$build" -DTARNLIGHT_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarnlight_tests_ui

out="$build/screenshots"
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export TARNLIGHT_SCREENSHOTS="$out"
# Fonts: the offscreen platform draws with whatever fontconfig finds; a fixed size keeps the
# pictures alike from machine to machine.
export QT_FONT_DPI=96
scripts/with-test-servers.sh "$build/tests/ui/tarnlight_tests_ui" --gtest_brief=1 "$@"
echo "Screenshots in $out:"
ls -1 "$out"
