#!/usr/bin/env bash
# Second half of scripts/run.sh, run while the throwaway PostgreSQL is up (PG* variables set).
set -euo pipefail
exe=$1
demo=$2
root=$(cd "$(dirname "$0")/.." && pwd)

psql -q -v ON_ERROR_STOP=1 -f "$root/examples/sample.sql" 2>/dev/null
# The PostgreSQL destination: a customers table whose name column is narrower than the
# source's, so three customers end up in the rejected-rows file.
psql -q -v ON_ERROR_STOP=1 <<'SQL'
drop schema if exists demo cascade;
drop schema if exists demo_all cascade;
create schema demo;
create schema demo_all;
create table demo.customers (id integer primary key, name varchar(20) not null, email text, country char(2),
                             vip boolean, credit numeric(12,2), created_at timestamp(6));
create table demo.order_report (id bigint, customer varchar(60), ordered_on date, shipped_at timestamptz);
create table demo.returns (id int, order_id bigint, reason text, returned_on date);
SQL

# A home of its own, so the demonstration touches none of your settings.
export HOME="$demo/home" XDG_DATA_HOME="$demo/data" XDG_CONFIG_HOME="$demo/config"
mkdir -p "$HOME" "$XDG_DATA_HOME/Tarnlight"
printf '[Destination]\nDBType=Postgres\n' > "$XDG_DATA_HOME/Tarnlight/config.ini"

# The logons come from the sessions' [SourceDB] and [TargetDB] sections; they hold no
# password, so the PostgreSQL client takes it from PGPASSWORD.
section() { printf '[%s]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n' "$1" "$PGHOST" "$PGPORT" "$PGDATABASE" "$PGUSER"; }
run() {  # session-file
  local log="${1%.*}.log"
  if "$exe" session="$1" logfile="$log" 2>/dev/null; then result=ok; else result="not all rows (exit $?)"; fi
  printf '  %-18s %-26s %s\n' "$(basename "$1")" "$result" "$(grep -o 'Total Convert Records: [0-9]*' "$log" | tail -n 1)"
}
sessions=(customers.uld order_report.ulq returns.uls everything.ula)
status=0
echo
echo "== Into PostgreSQL (config.ini [Destination] DBType=Postgres) =="
mkdir -p "$demo/postgres"
for session in "${sessions[@]}"; do
  { section SourceDB; section TargetDB; cat "$root/examples/$session"; } > "$demo/postgres/$session"
  run "$demo/postgres/$session"
done
echo
echo "Rows now in the destination:"
psql -At <<'SQL' | sed 's/^/  /'
select 'demo.customers: ' || count(*) from demo.customers;
select 'demo.order_report: ' || count(*) from demo.order_report;
select 'demo.returns: ' || count(*) from demo.returns;
select 'demo_all.customers (created): ' || count(*) from demo_all.customers;
select 'demo_all.products (created): ' || count(*) from demo_all.products;
select 'demo_all.orders (created): ' || count(*) from demo_all.orders;
select 'demo_all.order_lines (created): ' || count(*) from demo_all.order_lines;
SQL

echo
echo "== Into offline Oracle load scripts (no Oracle needed; run them with SQL*Plus) =="
rm -f "$XDG_DATA_HOME/Tarnlight/config.ini"
mkdir -p "$demo/oracle"
for session in "${sessions[@]}"; do
  name="${session%.*}"
  {
    section SourceDB
    sed -e "s|^SaveToSqlFile=.*|SaveToSqlFile=$demo/oracle/$name.sql|" -e "s|^SqlToSqlEncoding=.*|SqlToSqlEncoding=UTF-8|" \
        "$root/examples/$session"
    grep -q '^SaveToSqlFile=' "$root/examples/$session" || printf 'SaveToSqlFile=%s\nSqlToSqlEncoding=UTF-8\n' "$demo/oracle/$name.sql"
    [[ "$session" == *.ula ]] && printf 'SaveToSqlFolder=%s\n' "$demo/oracle/$name"
  } > "$demo/oracle/$session"
  run "$demo/oracle/$session"
done
echo "  Scripts:"
find "$demo/oracle" -name '*.sql' | sort | sed 's/^/    /'
echo "  The first lines of $demo/oracle/customers.sql:"
head -n 4 "$demo/oracle/customers.sql" | cut -c1-150 | sed 's/^/    /'

echo
echo "Session files and logs:  $demo/postgres and $demo/oracle (*.ul?, *.log)"
echo "Rejected rows:           $HOME/Documents/Tarnlight/*_bad.csv"
ls -1 "$HOME/Documents/Tarnlight/" 2>/dev/null | sed 's/^/                         /'
exit $status
