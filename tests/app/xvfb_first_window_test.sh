#!/usr/bin/env bash
# The first window of a start without files, on a real X server: its board must show the
# wood and the grid (a blank white board was once shown), and the bar under it its
# controls, before any game is opened. Points come from the application's own report;
# the screen is read back with the grab tool.
# Usage: xvfb_first_window_test.sh KOVALDI SCREEN_GRAB
set -euo pipefail
kovaldi=$1 grab=$2

if [ $# -eq 3 ]; then
  work=$3
  KV_REPORT_BOARD_POINTS=1 "$kovaldi" > "$work/out.txt" 2> "$work/err.txt" &
  app=$!
  for _ in $(seq 1 600); do
    grep -q board-points-end "$work/out.txt" 2>/dev/null && break
    sleep 0.1
  done
  # Let the first paints settle, then grab.
  sleep 2
  "$grab" "$work/out.txt" "$work/grab.png" > /dev/null || echo "grab failed" >> "$work/err.txt"
  kill $app 2> /dev/null || true
  wait $app 2> /dev/null || true
  exit 0
fi

work=$(mktemp -d)
trap '[ -n "${KV_KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

"$(dirname "$0")/../../scripts/with-xvfb" "$0" "$kovaldi" "$grab" "$work"
grep -q board-points-end "$work/out.txt" || { echo "the board was never painted"; cat "$work/err.txt"; exit 1; }
[ -f "$work/grab.png" ] || { echo "no grab"; cat "$work/err.txt"; exit 1; }
# The system's Python: a python3 first on PATH may be a shim that takes seconds to start.
/usr/bin/python3 "$(dirname "$0")/first_window_check.py" "$work/out.txt" "$work/grab.png"
