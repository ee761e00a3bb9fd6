#!/usr/bin/env bash
# Benchmark: Tarnlight against its peers on one 1,000,000-row table of mixed types in a
# throwaway PostgreSQL. Prints rows per second and Tarnlight time / peer time for each pair,
# as medians (with min..max) of several runs, and Tarnlight's peak memory at 10,000 and at
# 1,000,000 rows. Nothing here asserts a time.
#   (a) PostgreSQL -> Oracle SQL script     vs  pg_dump --inserts
#   (b) PostgreSQL -> PostgreSQL            vs  pgloader, and the COPY pipe; for reference, the
#       COPY pipe sent as statements of 100 rows (the commit points Tarnlight keeps)
# Usage: bench/run.sh [runs (default 3)] [rows (default 1000000)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
missing=()
for p in pgloader time; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=(); [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="$root/build"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTARNLIGHT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
# The floor of a loader that commits every 100 rows: plain COPY statements of 100 rows each.
libpq_flags=$(pkg-config --cflags --libs libpq 2>/dev/null || echo "-I/usr/include/postgresql -lpq")
# shellcheck disable=SC2086
c++ -O2 -std=c++20 -o "$build/copy_batches" bench/copy_batches.cpp $libpq_flags
work="$build/bench"
rm -rf "$work"; mkdir -p "$work"
if [[ $(id -u) -eq 0 ]]; then chmod 755 "$build" "$work"; fi
TARNLIGHT_NO_SSH=1 scripts/with-test-servers.sh bench/inner.sh "$build/src/tarnlight" "$work" "${1:-3}" "${2:-1000000}" "$build/copy_batches"
