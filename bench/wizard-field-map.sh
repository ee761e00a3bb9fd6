#!/usr/bin/env bash
# Benchmark: the column map of the target page ("Map Fields" window) over a source table and a
# destination table of 500 columns in a throwaway PostgreSQL. Prints the time to fill the grid
# and map every column automatically, the time of the first paint, and the time to take the
# map as text. Nothing asserts a time.
# Usage: bench/wizard-field-map.sh [columns (default 500)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build="$root/build"
bench/build-bench.sh tarnlight_bench_wizard_field_map
export QT_QPA_PLATFORM=offscreen
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bash -c '
  set -euo pipefail
  work=$(mktemp -d); trap "rm -rf $work" EXIT
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  "$1" "$2"
' _ "$build/bench/tarnlight_bench_wizard_field_map" "${1:-500}"
