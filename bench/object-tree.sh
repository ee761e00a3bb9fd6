#!/usr/bin/env bash
# Benchmark: the object tree of the main window showing a schema of 5,000 tables (and 200
# views) in a throwaway PostgreSQL. Prints the time from choosing the schema to the filled
# tree. Nothing asserts a time.
# Usage: bench/object-tree.sh [tables (default 5000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build="$root/build"
bench/build-bench.sh tarnlight_bench_object_tree

# The schema, in transactions of 500 tables (one transaction may hold only so many locks).
tables=${1:-5000}
sql="$build/bench-object-tree.sql"
{
  echo "create schema many;"
  for ((i = 1; i <= tables; i++)); do
    ((i % 500 == 1)) && echo "begin;"
    echo "create table many.t_$i (id int primary key, v text);"
    ((i % 500 == 0 || i == tables)) && echo "commit;"
  done
  for ((i = 1; i <= 200 && i <= tables; i++)); do echo "create view many.v_$i as select * from many.t_$i;"; done
} > "$sql"

export QT_QPA_PLATFORM=offscreen
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bash -c '
  set -euo pipefail
  work=$(mktemp -d); trap "rm -rf $work" EXIT
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  psql -q -v ON_ERROR_STOP=1 -f "$2" >/dev/null
  "$1" many
' _ "$build/bench/tarnlight_bench_object_tree" "$sql"
