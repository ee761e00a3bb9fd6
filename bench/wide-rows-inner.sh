#!/usr/bin/env bash
# Second half of bench/wide-rows.sh, run while the throwaway PostgreSQL is up (PG* variables set).
# Usage: wide-rows-inner.sh work narrow-rows exe [before-exe]
set -euo pipefail
work=$1 rows=$2; shift 2
exes=("$@")
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_DATA_HOME/Tarnlight"

echo "Filling the tables (500 MiB of text, 500 MiB of bytea, $rows narrow rows)..."
psql -q -v ON_ERROR_STOP=1 <<SQL
drop table if exists wide_text, wide_bytea, narrow;
create table wide_text (id int primary key, doc text);
insert into wide_text select g, repeat(md5(g::text), 32768) from generate_series(1, 500) g;
create table wide_bytea (id int primary key, pic bytea);
insert into wide_bytea select g, decode(repeat(md5(g::text), 32768), 'hex') from generate_series(1, 1000) g;
create table narrow (id bigint primary key, qty integer, big bigint, price numeric(14,4), title text,
                     code varchar(40), created timestamp(6), due date, active boolean);
insert into narrow
select g, (g % 1000)::int, g::bigint * 1000003, round((g % 100000) / 7.0, 4),
       case when g % 17 = 0 then null else repeat(chr(97 + g % 26), 1 + g % 60) end,
       'C-' || (g % 9973), timestamp '2020-01-01' + g * interval '1 second 123 microseconds',
       date '2000-01-01' + (g % 9000), g % 3 = 0
from generate_series(1, $rows) g;
analyze;
SQL
psql -q -c "create database bench_wide_target" postgres 2>/dev/null || true
# The bytes a table's values take in the server's text form: what crosses the wire.
mib() { psql -Atq -c "select round(sum(length(t::text))::numeric / 1048576, 1) from $1 t"; }
declare -A size=([wide_text]=$(mib wide_text) [wide_bytea]=$(mib wide_bytea) [narrow]=$(mib narrow))

dest_tables() {
  psql -q -d bench_wide_target -v ON_ERROR_STOP=1 <<SQL
drop table if exists wide_text, narrow;
create table wide_text (id int primary key, doc text);
create table narrow (id bigint primary key, qty integer, big bigint, price numeric(14,4), title text,
                     code varchar(40), created timestamp(6), due date, active boolean);
SQL
}

session() {  # file table destdb sqlfile
  {
    printf '[SourceDB]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n' "$PGHOST" "$PGPORT" "$PGDATABASE" "$PGUSER"
    [[ -n "$3" ]] && printf '[TargetDB]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n' "$PGHOST" "$PGPORT" "$3" "$PGUSER"
    printf '[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=public\nSourceTable=%s\n' "$2"
    printf 'DestSchema=public\nDestTable=%s\nLoadType=0\nErrorsToAllow=50\n' "$2"
    [[ -n "$4" ]] && printf 'SaveToSqlFile=%s\nSqlToSqlEncoding=UTF-8\n' "$4"
    return 0
  } > "$1"
}

run() {  # exe name table destdb sqlfile config
  local exe=$1 name=$2 table=$3
  printf '%s' "$6" > "$XDG_DATA_HOME/Tarnlight/config.ini"
  session "$work/$name.uld" "$table" "$4" "$5"
  dest_tables
  rm -f "$work/script.sql"
  sync
  /usr/bin/time -f '%e %M' -o "$work/time.txt" "$exe" session="$work/$name.uld" logfile="$work/$name.log" >/dev/null 2>"$work/err.txt" ||
    { echo "$name failed:" >&2; cat "$work/err.txt" "$work/$name.log" >&2; return 1; }
  grep -q "Total Convert Records" "$work/$name.log" || { echo "$name wrote no summary" >&2; cat "$work/$name.log" >&2; return 1; }
  read -r secs kb < "$work/time.txt"
  awk -v n="$name" -v s="$secs" -v k="$kb" -v m="${size[$table]}" \
    'BEGIN {printf "  %-22s %8.1f MiB %8.2f s %8.1f MiB/s   peak %7.1f MiB\n", n, m, s, m / s, k / 1024}'
}

to_pg=$'[Destination]\nDBType=Postgres\n'
for exe in "${exes[@]}"; do
  echo
  echo "$exe"
  run "$exe" "wide_text_to_pg" wide_text bench_wide_target "" "$to_pg"
  run "$exe" "wide_bytea_to_script" wide_bytea "" "$work/script.sql" ""
  run "$exe" "narrow_to_pg" narrow bench_wide_target "" "$to_pg"
done
