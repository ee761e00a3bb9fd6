#!/usr/bin/env bash
# Second half of bench/run.sh, run while the throwaway PostgreSQL is up (PG* variables set).
set -euo pipefail
exe=$1 work=$2 runs=$3 rows=$4 copy_batches=$5
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_DATA_HOME/Tarnlight"

make_table() {  # database rows
  psql -q -d "$1" -v ON_ERROR_STOP=1 <<SQL
drop table if exists bench_src;
create table bench_src (id bigint primary key, qty integer, big bigint, price numeric(14,4), title text,
                        code varchar(40), created timestamp(6), due date, active boolean);
insert into bench_src
select g, (g % 1000)::int, g::bigint * 1000003, round((g % 100000) / 7.0, 4),
       case when g % 17 = 0 then null else repeat(chr(97 + g % 26), 1 + g % 60) end,
       'C-' || (g % 9973), timestamp '2020-01-01' + g * interval '1 second 123 microseconds',
       date '2000-01-01' + (g % 9000), g % 3 = 0
from generate_series(1, $2) g;
analyze bench_src;
SQL
}
psql -q -c "create database bench_target" postgres 2>/dev/null || true
dest_table() { psql -q -d bench_target -c "drop table if exists bench_src; create table bench_src (id bigint primary key, qty integer, big bigint, price numeric(14,4), title text, code varchar(40), created timestamp(6), due date, active boolean)"; }

session() {  # file destdb sqlfile
  # Logons come from the sections; passwords from PGPASSWORD, never the command line.
  {
    printf '[SourceDB]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n' "$PGHOST" "$PGPORT" "$PGDATABASE" "$PGUSER"
    [[ -n "$2" ]] && printf '[TargetDB]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n' "$PGHOST" "$PGPORT" "$2" "$PGUSER"
  } > "$1"
  cat >> "$1" <<INI
[Load]
ConvertType=TableToTable
SourceType=Table
DestType=Table
SourceSchema=public
SourceTable=bench_src
DestSchema=public
DestTable=bench_src
LoadType=0
SaveToSqlFile=$3
ErrorsToAllow=50
INI
  # The script in UTF-8, as pg_dump writes it and as SQL*Plus reads it (the demonstration's
  # scripts too); the session default, UTF-16, would write twice the bytes.
  [[ -n "$3" ]] && printf 'SqlToSqlEncoding=UTF-8\n' >> "$1"
  return 0
}

seconds() { /usr/bin/time -f '%e %M' -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; return 1; }; cut -d' ' -f1 "$work/time.txt"; }
peak_kb() { cut -d' ' -f2 "$work/time.txt"; }
median() { sort -g | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.2f (%.2f..%.2f)", m, a[1], a[NR]}'; }
median_value() { sort -g | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }

echo "Filling bench_src with $rows rows..."
make_table "$PGDATABASE" "$rows"

declare -A times
run_pair() {  # name command...
  local name=$1; shift
  # Each command starts with the previous one's writes on disk, not still being flushed.
  sync
  local t; t=$(seconds "$@")
  times[$name]+="$t "
}

for ((i = 1; i <= runs; i++)); do
  # (a) Oracle SQL script (offline, no Oracle needed) and pg_dump --inserts.
  printf '' > "$XDG_DATA_HOME/Tarnlight/config.ini"
  session "$work/to_script.uld" "" "$work/bench_src.sql"
  run_pair tarnlight_script "$exe" session="$work/to_script.uld" logfile="$work/a.log"
  run_pair pg_dump pg_dump --inserts --table=bench_src --data-only -f "$work/dump.sql" "$PGDATABASE"
  # (b) PostgreSQL -> PostgreSQL.
  printf '[Destination]\nDBType=Postgres\n' > "$XDG_DATA_HOME/Tarnlight/config.ini"
  session "$work/to_pg.uld" bench_target ""
  dest_table
  run_pair tarnlight_pg "$exe" session="$work/to_pg.uld" logfile="$work/b.log"
  dest_table
  cat > "$work/pgloader.load" <<LOAD
LOAD DATABASE
  FROM pgsql://$PGUSER:$PGPASSWORD@$PGHOST:$PGPORT/$PGDATABASE
  INTO pgsql://$PGUSER:$PGPASSWORD@$PGHOST:$PGPORT/bench_target
  WITH data only, truncate, batch rows = 10000, prefetch rows = 10000
  INCLUDING ONLY TABLE NAMES MATCHING 'bench_src' IN SCHEMA 'public';
LOAD
  run_pair pgloader pgloader --quiet "$work/pgloader.load"
  dest_table
  run_pair copy_pipe bash -c "psql -c 'copy bench_src to stdout' '$PGDATABASE' | psql -c 'copy bench_src from stdin' bench_target"
  dest_table
  run_pair copy_100 bash -c "psql -c 'copy bench_src to stdout' '$PGDATABASE' | '$copy_batches' dbname=bench_target bench_src 100"
done

rate() { awk -v r="$rows" -v t="$1" 'BEGIN {printf "%.0f rows/s", r / t}'; }
echo
echo "Rows: $rows, runs: $runs (median seconds, min..max)"
for name in tarnlight_script pg_dump tarnlight_pg pgloader copy_pipe copy_100; do
  m=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median_value)
  printf '  %-18s %-26s %s\n' "$name" "$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)" "$(rate "$m")"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
med() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median_value; }
echo
echo "  (a) Tarnlight script / pg_dump --inserts:  $(ratio "$(med tarnlight_script)" "$(med pg_dump)")   (target <= 1.0)"
echo "  (b) Tarnlight / pgloader:                  $(ratio "$(med tarnlight_pg)" "$(med pgloader)")   (target <= 1.0)"
echo "      Tarnlight / COPY pipe:                 $(ratio "$(med tarnlight_pg)" "$(med copy_pipe)")   (target <= 2.0)"
echo "      COPY pipe in 100-row statements / COPY pipe:  $(ratio "$(med copy_100)" "$(med copy_pipe)")   (the cost of committing every 100 rows)"
echo "      Tarnlight / COPY pipe in 100-row statements:  $(ratio "$(med tarnlight_pg)" "$(med copy_100)")"

# (c) Peak memory of the same PostgreSQL -> PostgreSQL run at 10,000 and at all rows.
printf '[Destination]\nDBType=Postgres\n' > "$XDG_DATA_HOME/Tarnlight/config.ini"
dest_table; seconds "$exe" session="$work/to_pg.uld" logfile="$work/c.log" >/dev/null; big=$(peak_kb)
make_table "$PGDATABASE" 10000
dest_table; seconds "$exe" session="$work/to_pg.uld" logfile="$work/c.log" >/dev/null; small=$(peak_kb)
echo "  (c) peak memory: $small KB at 10000 rows, $big KB at $rows rows: ratio $(ratio "$big" "$small")   (target <= 1.2)"
