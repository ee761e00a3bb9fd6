#!/usr/bin/env bash
# Benchmark: the SQL window opening "select * from" a 10,000-row and a 1,000,000-row table of
# mixed types in a throwaway PostgreSQL. Prints, per table, the time until the grid shows its
# first rows (record count included, as the window asks for it), the rows held, and the peak
# memory of the process; then the same after scrolling 40 steps of rows. Nothing asserts a time.
# Usage: bench/sql-window.sh [rows of the large table (default 1000000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build="$root/build"
bench/build-bench.sh tarnlight_bench_sql_window
export QT_QPA_PLATFORM=offscreen
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bash -c '
  set -euo pipefail
  exe=$1 rows=$2
  work=$(mktemp -d); trap "rm -rf $work" EXIT
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  for n in 10000 "$rows"; do
    psql -q -v ON_ERROR_STOP=1 <<SQL
drop table if exists sqlwin_$n;
create table sqlwin_$n (id bigint primary key, qty integer, price numeric(14,4), title text, code varchar(40),
                        created timestamp(6), active boolean);
insert into sqlwin_$n
select g, (g % 1000)::int, round((g % 100000) / 7.0, 4), repeat(chr(97 + g % 26), 1 + g % 60), '\''C-'\'' || (g % 9973),
       timestamp '\''2020-01-01'\'' + g * interval '\''1 second'\'', g % 3 = 0
from generate_series(1, $n) g;
analyze sqlwin_$n;
SQL
  done
  for n in 10000 "$rows"; do "$exe" "sqlwin_$n" 0; done
  for n in 10000 "$rows"; do "$exe" "sqlwin_$n" 40; done
' _ "$build/bench/tarnlight_bench_sql_window" "${1:-1000000}"
