#!/usr/bin/env bash
# Builds the tests of code that runs threads (the program tarnlight_tests_threads: logging,
# stop signals, the SSH tunnel, statement cancels, a session run stopped from another thread)
# with ThreadSanitizer in build-tsan/, which builds nothing else, and runs them against the
# throwaway servers. A race report fails the run. Extra arguments go to the test program
# (for example --gtest_filter='Logging*').
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

build="$root/build-tsan"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DTARNLIGHT_TSAN=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target tarnlight_tests_threads

# Death tests fork a process that has threads, which ThreadSanitizer does not follow; they run
# in the ordinary build.
# The SSH tests start ssh-keygen and the like (fork and exec) while threads run; the child
# only execs, which ThreadSanitizer would otherwise refuse (die_after_fork).
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
filter=(--gtest_filter='-*DeathTest*')
(($#)) && filter=()
scripts/with-test-servers.sh "$build/tests/tarnlight_tests_threads" "${filter[@]}" "$@"
