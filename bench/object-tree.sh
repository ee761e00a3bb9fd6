#!/usr/bin/env bash
# Benchmark: the object tree of the main window showing a schema of 5,000 tables (and 200
# views) in a throwaway PostgreSQL. Prints the time from choosing the schema to the filled
# tree. Nothing asserts a time.
# Usage: bench/object-tree.sh [tables (default 5000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
build="$root/build"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTARNLIGHT_BUILD_TESTS=OFF >/dev/null
cmake "$build" -DTARNLIGHT_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarnlight_bench_object_tree >/dev/null
export QT_QPA_PLATFORM=offscreen
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bash -c '
  set -euo pipefail
  exe=$1 tables=$2
  work=$(mktemp -d); trap "rm -rf $work" EXIT
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  psql -q -v ON_ERROR_STOP=1 <<SQL
create schema many;
do \$\$ begin
  for i in 1..$tables loop execute format('\''create table many.t_%s (id int primary key, v text)'\'', i); end loop;
  for i in 1..200 loop execute format('\''create view many.v_%s as select * from many.t_%s'\'', i, i); end loop;
end \$\$;
SQL
  "$exe" many
' _ "$build/bench/tarnlight_bench_object_tree" "${1:-5000}"
