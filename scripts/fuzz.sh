#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each over its committed corpus for a few
# seconds. A crash, a hang (an input taking longer than FUZZ_TIMEOUT seconds), a leak or a
# failed round trip fails the script; libFuzzer keeps the input in build-fuzz/artifacts/.
#
#   scripts/fuzz.sh                      every harness, FUZZ_SECONDS (default 6) seconds each
#   FUZZ_SECONDS=3600 scripts/fuzz.sh session_codec   one harness for an hour
#
# New inputs found go to a scratch folder, never into the committed corpus; copy an
# interesting one (or a reproducer from artifacts/) into fuzz/corpus/<harness>/ by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=${FUZZ_SECONDS:-6}
timeout=${FUZZ_TIMEOUT:-10}
build="$root/build-fuzz"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DTARNLIGHT_BUILD_TESTS=OFF -DTARNLIGHT_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target tarnlight_fuzzers --parallel "$(nproc)"

names=("$@")
if ((${#names[@]} == 0)); then
  for dir in fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
mkdir -p "$build/artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in "${names[@]}"; do
  mkdir -p "$scratch/$name"
  log="$build/artifacts/$name.log"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=8192 \
      -artifact_prefix="$build/artifacts/$name-" "$scratch/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "Fuzzing $name failed; the input is in $build/artifacts/:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  echo "Fuzzed $name for ${seconds}s: $(grep -Eo 'Done [0-9]+ runs' "$log" | tail -n 1 || echo 'ran')"
done
