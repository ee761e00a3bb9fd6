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

# The password comes from PGPASSWORD, never from the command line.
logon=(postgres_server="$PGHOST" postgres_port="$PGPORT" postgres_database="$PGDATABASE" postgres_username="$PGUSER")
status=0
echo
echo "== Into PostgreSQL (config.ini [Destination] DBType=Postgres) =="
for session in customers.uld order_report.ulq returns.uls everything.ula; do
  cp "$root/examples/$session" "$demo/$session"
  log="$demo/${session%.*}.log"
  if "$exe" session="$demo/$session" logfile="$log" "${logon[@]}" 2>/dev/null; then result=ok; else result="not all rows (exit $?)"; fi
  printf '%-18s %-28s %s\n' "$session" "$result" "$(grep -o 'Total Convert Records: [0-9]*' "$log" | tail -n 1)"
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
echo "Session files and logs:  $demo/*.ul? and $demo/*.log"
echo "Rejected rows:           $HOME/Documents/Tarnlight/*_bad.csv"
ls -1 "$HOME/Documents/Tarnlight/" 2>/dev/null | sed 's/^/                         /'
exit $status
