#!/usr/bin/env bash
# The demonstration: installs what is missing, builds Tarnlight (release), starts a throwaway
# PostgreSQL with the sample sales database of examples/sample.sql and runs the example
# sessions from the command line, then prints where the results, logs and rejected rows are.
# Everything it writes stays under build/demo; the database is removed at the end.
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

demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
if [[ $(id -u) -eq 0 ]]; then chmod 755 "$build" "$demo"; fi
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh scripts/demo-inner.sh "$build/src/tarnlight" "$demo"
