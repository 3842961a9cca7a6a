#!/usr/bin/env bash
# Two real starts of the application on a real X server, the first one stopped (SIGSTOP)
# for longer than a second start waits for its answer. The second start then opens its
# file in a window of its own; the first, continued, keeps its socket: once the second
# has quit, a third start hands its file to the first, which opens it. The first never
# opens the second start's file, which that start opened itself.
# Usage: xvfb_turned_away_start_test.sh KOVALDI GAME.sgf
set -euo pipefail
kovaldi=$1 game=$2

# The first window of the process whose title holds the name; empty when there is none.
window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1 || true; }
# Waits up to the tenths of a second for that window; its id, or empty.
await_window() {
  local window=""
  for _ in $(seq 1 "$3"); do
    window=$(window_of "$1" "$2")
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}
# Waits up to the tenths of a second for the process to end; its status in $status,
# "running" (and the process killed) when it did not end.
await_end() {
  for _ in $(seq 1 "$2"); do
    kill -0 "$1" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2> /dev/null; then
    kill "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
    status=running
    return
  fi
  status=0
  wait "$1" || status=$?
}
# Types Ctrl+Q into the window (no window manager gives it the focus) and waits for the
# process; its status in $status.
quit() {
  xdotool windowfocus --sync "$2" > /dev/null 2>&1 || true
  xdotool key ctrl+q 2> /dev/null || true
  await_end "$1" 600
}

# On the X server: the same script with the work folder as a third argument.
if [ $# -eq 3 ]; then
  work=$3
  cp "$game" "$work/first.sgf"
  cp "$game" "$work/second.sgf"
  cp "$game" "$work/third.sgf"
  "$kovaldi" "$work/first.sgf" > /dev/null 2> "$work/first.err" &
  first=$!
  window=$(await_window $first first.sgf 600)
  [ -n "$window" ] || { echo "no first window" >> "$work/result.txt"; kill $first; exit 0; }
  echo "first window" >> "$work/result.txt"

  # Busy beyond the hand-over wait: the second start gets no answer and goes on alone.
  kill -STOP $first
  "$kovaldi" "$work/second.sgf" > /dev/null 2> "$work/second.err" &
  second=$!
  second_window=$(await_window $second second.sgf 900)
  kill -CONT $first
  [ -n "$second_window" ] && echo "second window" >> "$work/result.txt"
  # The first, running again, takes what waited for it meanwhile.
  sleep 2
  [ -S "$XDG_RUNTIME_DIR/kovaldi/instance" ] && echo "socket while both run" >> "$work/result.txt"
  if [ -n "$second_window" ]; then
    quit $second "$second_window"
    echo "second exit $status" >> "$work/result.txt"
  else
    await_end $second 0
  fi
  [ -S "$XDG_RUNTIME_DIR/kovaldi/instance" ] && echo "socket after the second quit" >> "$work/result.txt"

  "$kovaldi" "$work/third.sgf" > /dev/null 2> "$work/third.err" &
  await_end $! 600
  echo "third exit $status" >> "$work/result.txt"
  [ -n "$(await_window $first third.sgf 300)" ] && echo "third opened by the first" >> "$work/result.txt"
  [ -z "$(window_of $first second.sgf)" ] && echo "second not opened by the first" >> "$work/result.txt"
  quit $first "$window"
  echo "first exit $status" >> "$work/result.txt"
  exit 0
fi

[ -f "$game" ] || { echo "no game file $game"; exit 1; }
work=$(mktemp -d)
trap '[ -n "${KV_KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
touch "$work/result.txt"
unset QT_QPA_PLATFORM
# The font and desktop-bus libraries keep caches for the life of the process.
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"

"$(dirname "$0")/../../scripts/with-xvfb" "$0" "$kovaldi" "$game" "$work"

cat "$work/result.txt"
failed=0
expect() {
  grep -qx "$1" "$work/result.txt" || { echo "FAILED: $2"; failed=1; }
}
expect "first window" "the first start showed no window"
expect "second window" "the start beside the stopped instance opened no window of its own"
expect "socket while both run" "the instance socket went while both ran"
expect "second exit 0" "the second instance did not quit cleanly"
expect "socket after the second quit" "the second instance removed the first one's socket when it quit"
expect "third exit 0" "the third start did not hand over and end"
expect "third opened by the first" "the file of the third start did not open in the first instance"
expect "second not opened by the first" "the first instance opened the second start's file again"
expect "first exit 0" "the first instance did not end cleanly"
grep -q "handed over" "$work/third.err" || { echo "FAILED: the third start did not say it handed over"; failed=1; }
if grep -q "handed over" "$work/second.err"; then
  echo "FAILED: the second start took itself for handed over"
  failed=1
fi
if [ $failed -ne 0 ]; then
  for name in first second third; do
    echo "--- $name start:"
    cat "$work/$name.err"
  done
  exit 1
fi
echo "ok"
