#!/usr/bin/env bash
# Real starts of the application on a real X server beside a start stopped (SIGSTOP) while
# it holds the instance lock, stopped for as long as the start beside it takes. That start
# does not wait for it: it opens its file, by itself when no instance runs, else in the
# running instance. The stopped start, continued, hands its file over and ends; every file
# opens exactly once.
#   no instance     the stopped start found none and was about to take the socket
#   an instance     the stopped start had not yet looked for the running instance
# Usage: xvfb_stopped_lock_start_test.sh KOVALDI GAME.sgf
set -euo pipefail
kovaldi=$1 game=$2

# The visible windows whose title holds the name, of the process or of any (pid empty).
windows_of() {
  if [ -n "$1" ]; then
    xdotool search --all --onlyvisible --pid "$1" --name "$2" 2> /dev/null || true
  else
    xdotool search --all --onlyvisible --name "$2" 2> /dev/null || true
  fi
}
# Waits up to the seconds for such a window; its id, or empty.
await_window() {
  local window="" end=$((SECONDS + $3))
  while [ $SECONDS -lt $end ]; do
    window=$(windows_of "$1" "$2" | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}
# Waits up to the seconds for the process to end; its status in $status, "running" (and
# the process killed) when it did not end.
await_end() {
  local end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ] && kill -0 "$1" 2> /dev/null; do sleep 0.1; done
  if kill -0 "$1" 2> /dev/null; then
    kill -CONT "$1" 2> /dev/null || true
    kill "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
    status=running
    return
  fi
  status=0
  wait "$1" || status=$?
}
# Waits up to the seconds for the process to stop; true when it did.
await_stop() {
  local end=$((SECONDS + $2))
  while [ $SECONDS -lt $end ]; do
    stopped "$1" && return 0
    sleep 0.1
  done
  return 1
}
stopped() { [ "$(ps -o stat= -p "$1" 2> /dev/null | cut -c1)" = T ]; }
# Types Ctrl+Q into the window (no window manager gives it the focus) and waits for the
# process; its status in $status.
quit() {
  timeout 10 xdotool windowfocus --sync "$2" > /dev/null 2>&1 || true
  xdotool key ctrl+q 2> /dev/null || true
  await_end "$1" 60
}
now() { date +%s.%N; }

# On the X server: the same script with the case and the work folder as more arguments.
if [ $# -eq 4 ]; then
  case=$3 work=$4
  out=$work/result.txt
  cp "$game" "$work/stopped.sgf"
  cp "$game" "$work/beside.sgf"
  instance=""
  if [ "$case" = "an instance" ]; then
    cp "$game" "$work/instance.sgf"
    "$kovaldi" "$work/instance.sgf" > /dev/null 2> "$work/instance.err" &
    instance=$!
    instance_window=$(await_window $instance instance.sgf 60)
    [ -n "$instance_window" ] || { echo "no instance window" >> "$out"; kill $instance; exit 0; }
    stop_at=look
  else
    stop_at=bind
  fi

  KOVALDI_TEST_STOP_START=$stop_at "$kovaldi" "$work/stopped.sgf" > /dev/null 2> "$work/stopped.err" &
  held=$!
  if ! await_stop $held 60; then
    echo "the start to be stopped did not stop" >> "$out"
    await_end $held 0
    [ -n "$instance" ] && kill $instance
    exit 0
  fi

  # Beside it, for as long as it stays stopped.
  started=$(now)
  "$kovaldi" "$work/beside.sgf" > /dev/null 2> "$work/beside.err" &
  beside=$!
  window=$(await_window "" beside.sgf 120)
  opened=$(now)
  if [ -n "$window" ]; then
    echo "beside opened" >> "$out"
    echo "beside opened after $(awk "BEGIN { printf \"%.2f\", $opened - $started }") s" >> "$work/figures.txt"
  fi
  stopped $held && echo "still stopped then" >> "$out"
  # The start beside hands over and ends when an instance runs; else it is the instance.
  owner=$beside
  if [ -n "$instance" ]; then
    owner=$instance
    await_end $beside 60
    echo "beside exit $status" >> "$out"
  fi

  kill -CONT $held
  await_end $held 60
  echo "stopped exit $status" >> "$out"
  [ -n "$(await_window $owner stopped.sgf 30)" ] && echo "stopped opened by the instance" >> "$out"
  # A few turns for a second opening, were there one.
  sleep 1
  echo "stopped.sgf windows $(windows_of "" stopped.sgf | wc -l)" >> "$out"
  echo "beside.sgf windows $(windows_of "" beside.sgf | wc -l)" >> "$out"
  first_file=beside.sgf
  [ -n "$instance" ] && first_file=instance.sgf
  quit $owner "$(windows_of $owner $first_file | head -1)"
  echo "instance exit $status" >> "$out"
  exit 0
fi

[ -f "$game" ] || { echo "no game file $game"; exit 1; }
failed=0
for case in "no instance" "an instance"; do
  work=$(mktemp -d)
  export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  touch "$work/result.txt" "$work/figures.txt"
  unset QT_QPA_PLATFORM
  # The font and desktop-bus libraries keep caches for the life of the process.
  printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$work/lsan.supp"
  export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"

  "$(dirname "$0")/../../scripts/with-xvfb" "$0" "$kovaldi" "$game" "$case" "$work"

  echo "--- $case"
  cat "$work/result.txt" "$work/figures.txt"
  bad=0
  expect() {
    grep -qx "$1" "$work/result.txt" || { echo "FAILED ($case): $2"; bad=1; }
  }
  expect "beside opened" "the start beside the stopped one did not open its file"
  expect "still stopped then" "the stopped start was no longer stopped when the file opened beside it"
  [ "$case" = "an instance" ] && expect "beside exit 0" "the start beside did not hand over and end"
  expect "stopped exit 0" "the stopped start, continued, did not hand over and end"
  expect "stopped opened by the instance" "the stopped start's file did not open in the instance"
  expect "stopped.sgf windows 1" "the stopped start's file did not open exactly once"
  expect "beside.sgf windows 1" "the file of the start beside did not open exactly once"
  expect "instance exit 0" "the instance did not end cleanly"
  if ! grep -q "handed over" "$work/stopped.err"; then
    echo "FAILED ($case): the stopped start did not say it handed over"
    bad=1
  fi
  if [ $bad -ne 0 ]; then
    for name in instance stopped beside; do
      [ -f "$work/$name.err" ] || continue
      echo "--- $name start:"
      cat "$work/$name.err"
    done
    failed=1
  fi
  [ -n "${KV_KEEP:-}" ] || rm -rf "$work"
done
[ $failed -eq 0 ] || exit 1
echo "ok"
