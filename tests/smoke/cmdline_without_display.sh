#!/usr/bin/env bash
# Any parameter selects the command-line mode, which must work with no display at all:
# it exits non-zero (there is nothing to log on with) and says why on standard error.
set -u
exe=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" anything=1 >"$work/out" 2>"$work/err"
rc=$?
cat "$work/err"
if [[ $rc -eq 0 ]]; then echo "expected a non-zero exit code"; exit 1; fi
if grep -qi "display" "$work/err"; then echo "the command-line mode tried to reach a display"; exit 1; fi
grep -q "Can not logon Source DB, no cmd params, no ini values." "$work/err" || { echo "no reason on standard error"; exit 1; }
echo "ok: exit code $rc"
