#!/usr/bin/env bash
# Benchmark: one 1,000,000-row PostgreSQL -> PostgreSQL session run twice over the same table,
# once from the command line and once through the conversion page's controller (offscreen,
# the run on its own thread while the page shows progress). Prints both wall times (the whole
# process each: start, logons, loading the session, the run) and their ratio, median of the
# runs. Nothing here asserts a time.
# Usage: bench/wizard-run.sh [runs (default 3)] [rows (default 1000000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build="$root/build"
bench/build-bench.sh tarnlight tarnlight_bench_wizard_run
export QT_QPA_PLATFORM=offscreen
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bash -c '
  set -euo pipefail
  exe=$1 page=$2 runs=$3 rows=$4
  work=$(mktemp -d); trap "rm -rf $work" EXIT
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  mkdir -p "$HOME" "$XDG_DATA_HOME/Tarnlight"
  printf "[Destination]\nDBType=Postgres\n" > "$XDG_DATA_HOME/Tarnlight/config.ini"
  columns="id bigint primary key, qty integer, big bigint, price numeric(14,4), title text, code varchar(40), created timestamp(6), due date, active boolean"
  echo "Filling bench_src with $rows rows..."
  psql -q -v ON_ERROR_STOP=1 <<SQL
drop table if exists bench_src;
create table bench_src ($columns);
insert into bench_src
select g, (g % 1000)::int, g::bigint * 1000003, round((g % 100000) / 7.0, 4),
       case when g % 17 = 0 then null else repeat(chr(97 + g % 26), 1 + g % 60) end,
       '\''C-'\'' || (g % 9973), timestamp '\''2020-01-01'\'' + g * interval '\''1 second 123 microseconds'\'',
       date '\''2000-01-01'\'' + (g % 9000), g % 3 = 0
from generate_series(1, $rows) g;
analyze bench_src;
SQL
  psql -q -c "create database bench_target" postgres 2>/dev/null || true
  dest_table() { psql -q -d bench_target -c "drop table if exists bench_src; create table bench_src ($columns)"; sync; }
  session=$work/to_pg.uld
  printf "[SourceDB]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n" "$PGHOST" "$PGPORT" "$PGDATABASE" "$PGUSER" > "$session"
  printf "[TargetDB]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=bench_target\nUsername=%s\n" "$PGHOST" "$PGPORT" "$PGUSER" >> "$session"
  printf "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=public\nSourceTable=bench_src\nDestSchema=public\nDestTable=bench_src\nLoadType=0\nErrorsToAllow=50\n" >> "$session"
  seconds() { /usr/bin/time -f "%e" -o "$work/time.txt" "$@" > "$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt" "$work/out.txt" >&2; return 1; }; cat "$work/time.txt"; }
  median() { sort -g | awk "{a[NR]=\$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}"; }
  cli=() gui=()
  for ((i = 1; i <= runs; i++)); do
    dest_table; cli+=("$(seconds "$exe" session="$session" logfile="$work/cli.log")")
    dest_table; gui+=("$(seconds "$page" "$session" bench_target)"); echo "  page: $(cat "$work/out.txt")"
  done
  c=$(printf "%s\n" "${cli[@]}" | median); g=$(printf "%s\n" "${gui[@]}" | median)
  echo
  echo "Rows: $rows, runs: $runs (median wall seconds of the whole process)"
  echo "  command line:       $c   (${cli[*]})"
  echo "  conversion page:    $g   (${gui[*]})"
  awk -v a="$g" -v b="$c" "BEGIN {printf \"  page / command line: %.2f   (target <= 1.1)\n\", a / b}"
' _ "$build/src/tarnlight" "$build/bench/tarnlight_bench_wizard_run" "${1:-3}" "${2:-1000000}"
