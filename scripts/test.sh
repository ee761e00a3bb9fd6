#!/usr/bin/env bash
# Installs what is missing, builds Tarnlight with AddressSanitizer and
# UndefinedBehaviorSanitizer, starts a throwaway PostgreSQL and OpenSSH server and runs
# every test, then runs the fuzz harnesses briefly. Extra arguments go to ctest (for example
# -R Ini or -L platform) and skip the fuzzing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh

# Folders include only folders below them; a wrong include fails before anything is built.
scripts/check-layers.sh

build="$root/build-test"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DTARNLIGHT_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"

# A sanitizer report ends the test program with a failure, so ctest sees it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

scripts/with-test-servers.sh ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)" "$@"

# The tests of code that runs threads under ThreadSanitizer, in a build folder of their own
# that builds only their program (a full run only, as the fuzzing below).
if (($# == 0)); then
  scripts/tsan-tests.sh
fi

# The Debian package: a release build of the program alone in build-package/, checked with
# lintian, unpacked and run against a throwaway PostgreSQL (a full run only).
if (($# == 0)); then
  scripts/package-tests.sh
fi

# The parsers of outside input under libFuzzer, a few seconds each over the committed corpus
# (a full run only: a run narrowed with ctest arguments skips them). See DEVELOPERS.md.
if (($# == 0)); then
  scripts/fuzz.sh
fi
