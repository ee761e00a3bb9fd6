#!/usr/bin/env bash
# Without parameters the program opens its main window titled "Tarnlight". Checked on a
# virtual X server when xvfb-run and xwininfo are there; skipped (77) otherwise.
set -u
exe=$1
command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null || { echo "xvfb-run/xwininfo missing"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  for i in $(seq 1 100); do
    if xwininfo -root -tree | grep -q "\"Tarnlight\""; then kill $pid; wait $pid 2>/dev/null; echo "ok: window found"; exit 0; fi
    kill -0 $pid 2>/dev/null || { echo "the program ended early"; exit 1; }
    sleep 0.1
  done
  kill $pid; echo "no window titled Tarnlight"; exit 1' _ "$exe"
