#!/usr/bin/env bash
# Benchmark: peak memory on tables of wide values, and the speed per byte on narrow rows.
# In a throwaway PostgreSQL it fills three tables and runs the release program on each:
#   (a) wide text   (500 rows of 1 MiB text, 500 MiB)   PostgreSQL -> PostgreSQL
#   (b) wide bytea  (1000 rows of 512 KiB bytea, 500 MiB) PostgreSQL -> Oracle load script
#   (c) narrow rows (1,000,000 rows of the mixed table of bench/run.sh)  PostgreSQL -> PostgreSQL
# and prints seconds, MiB per second and peak resident memory of each. Nothing here asserts
# a figure; the goal is a peak of at most 256 MiB for (a) and (b), and (c) no slower than
# before. To compare with another build of the program (an older commit), name its
# executable: BEFORE_EXE=/path/to/tarnlight bench/wide-rows.sh
# Usage: bench/wide-rows.sh [narrow rows (default 1000000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bench/build-bench.sh tarnlight
build="$root/build"
work="$build/bench-wide"
rm -rf "$work"; mkdir -p "$work"
if [[ $(id -u) -eq 0 ]]; then chmod 755 "$build" "$work"; fi
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bench/wide-rows-inner.sh "$work" "${1:-1000000}" \
  "$build/src/tarnlight" ${BEFORE_EXE:+"$BEFORE_EXE"}
