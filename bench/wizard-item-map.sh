#!/usr/bin/env bash
# Benchmark: the item map page of the many-to-many wizard over a source schema of 2,000 tables
# of which half have a target table of their name, in a throwaway PostgreSQL. Prints the time
# from the source and target choices to the filled, paired grid, and the time to save the page
# (the column maps of the pairs are made then). Nothing asserts a time.
# Usage: bench/wizard-item-map.sh [tables (default 2000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build="$root/build"
bench/build-bench.sh tarnlight_bench_wizard_item_map

tables=${1:-2000}
sql="$build/bench-wizard-item-map.sql"
{
  echo "create schema map_src; create schema map_dst;"
  for ((i = 1; i <= tables; i++)); do
    ((i % 500 == 1)) && echo "begin;"
    echo "create table map_src.t_$i (id int primary key, name text, made date);"
    ((i % 2 == 0)) && echo "create table map_dst.t_$i (id int primary key, name text, made date);"
    ((i % 500 == 0 || i == tables)) && echo "commit;"
  done
} > "$sql"

export QT_QPA_PLATFORM=offscreen
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bash -c '
  set -euo pipefail
  work=$(mktemp -d); trap "rm -rf $work" EXIT
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  psql -q -v ON_ERROR_STOP=1 -f "$2" >/dev/null
  "$1" map_src map_dst
' _ "$build/bench/tarnlight_bench_wizard_item_map" "$sql"
