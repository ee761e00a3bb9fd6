#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), checks it with lintian (an error fails),
# unpacks it into a temporary root with dpkg-deb -x and runs the unpacked program: --version,
# --help, and one example session from the package's own examples into a throwaway
# PostgreSQL. Prints the time the package took to build. scripts/test.sh runs it on a full
# run. PACKAGE_DEB=<file> tests a package built before instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [[ "${1:-}" == "--session" ]]; then
  # Second half, run under scripts/with-test-servers.sh: $2 the unpacked root, $3 a work folder.
  unpacked=$2 work=$3
  exe="$unpacked/usr/bin/tarnlight"
  examples="$unpacked/usr/share/doc/tarnlight/examples"
  export PGOPTIONS='-c client_min_messages=warning'
  psql -q -v ON_ERROR_STOP=1 -f "$examples/sample.sql" >/dev/null
  # A destination whose name column is narrower than the source's: three customers are
  # rejected, the others arrive.
  psql -q -v ON_ERROR_STOP=1 <<'SQL'
drop schema if exists demo cascade;
create schema demo;
create table demo.customers (id integer primary key, name varchar(20) not null, email text, country char(2),
                             vip boolean, credit numeric(12,2), created_at timestamp(6));
SQL
  export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
  mkdir -p "$HOME" "$XDG_DATA_HOME/Tarnlight"
  printf '[Destination]\nDBType=Postgres\n' > "$XDG_DATA_HOME/Tarnlight/config.ini"
  section() { printf '[%s]\nDBType=PostgreSQL\nServer=%s\nPort=%s\nDatabase=%s\nUsername=%s\n' "$1" "$PGHOST" "$PGPORT" "$PGDATABASE" "$PGUSER"; }
  { section SourceDB; section TargetDB; cat "$examples/customers.uld"; } > "$work/customers.uld"
  set +e
  "$exe" session="$work/customers.uld" logfile="$work/customers.log" summary="$work/customers.json" 2>"$work/stderr"
  code=$?
  set -e
  fail() { echo "package test: $*" >&2; cat "$work/customers.log" "$work/stderr" >&2 || true; exit 1; }
  [[ $code -eq 3 ]] || fail "the example session ended with exit code $code, not 3 (rows rejected)"
  arrived=$(psql -At -c 'select count(*) from demo.customers')
  [[ "$arrived" -gt 0 ]] || fail "no row arrived in demo.customers"
  grep -q "Total Convert Records: $arrived" "$work/customers.log" || fail "the log does not count $arrived rows"
  grep -q '"status": "rows rejected"' "$work/customers.json" || fail "the summary does not say rows were rejected"
  [[ ! -s "$work/stderr" ]] || fail "standard error (not a terminal) was not clean"
  echo "Unpacked program ran the example session: $arrived rows arrived, exit code $code."
  exit 0
fi

scripts/install-deps.sh
deb=${PACKAGE_DEB:-}
if [[ -z "$deb" ]]; then
  start=$(date +%s)
  deb=$(scripts/package.sh | tail -n 1)
  echo "Package built in $(($(date +%s) - start)) s: $deb"
fi

# Errors fail the test; warnings and the rest are shown.
lintian --fail-on error "$deb"

work=$(mktemp -d /tmp/tarnlight-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
dpkg-deb -x "$deb" "$work/root"
exe="$work/root/usr/bin/tarnlight"
for f in usr/bin/tarnlight usr/share/applications/tarnlight.desktop usr/share/icons/hicolor/scalable/apps/tarnlight.svg \
         usr/share/man/man1/tarnlight.1.gz usr/share/doc/tarnlight/copyright usr/share/doc/tarnlight/README.md \
         usr/share/doc/tarnlight/examples/customers.uld; do
  [[ -e "$work/root/$f" ]] || { echo "package test: $f is missing from the package" >&2; exit 1; }
done
version=$(dpkg-deb -f "$deb" Version)
"$exe" --version | grep -q "^tarnlight $version " || { echo "package test: --version does not say $version" >&2; exit 1; }
"$exe" --help | grep -q "session=<file>" || { echo "package test: --help does not list session=" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q "libqt6core6" || { echo "package test: Depends lacks Qt" >&2; exit 1; }

mkdir -p "$work/run"
if [[ $(id -u) -eq 0 ]]; then chmod -R a+rX "$work"; fi
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh "$0" --session "$work/root" "$work/run"
echo "Package test passed: $deb"
