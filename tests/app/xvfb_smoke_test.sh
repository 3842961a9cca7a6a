#!/usr/bin/env bash
# The application on a real X server: opens a corpus game, goes to its end with the End
# key, and the board read off the screen must hold exactly the stones GNU Go lists after
# loading the same file. A second start with another file hands it over (a second
# window) and ends with status 0; Ctrl+Q then ends the run with status 0, closing both.
# Usage: xvfb_smoke_test.sh KOVALDI SCREEN_GRAB GAME.sgf OTHER.sgf
set -euo pipefail
kovaldi=$1 grab=$2 game=$3 handover=$4

# On the X server: the same script with the work folder as a fifth argument.
if [ $# -eq 5 ]; then
  work=$5
  KV_REPORT_BOARD_POINTS=1 "$kovaldi" "$game" > "$work/out.txt" 2> "$work/err.txt" &
  app=$!
  name=$(basename "$game")
  window=""
  for _ in $(seq 1 600); do
    window=$(xdotool search --name "$name" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && grep -q board-points-end "$work/out.txt" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window"; cat "$work/err.txt"; kill $app; exit 1; }
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key End
  # Grab until the board shows stones and two grabs in a row agree (a loaded machine may
  # take a while to repaint).
  previous=""
  for _ in $(seq 1 30); do
    sleep 0.5
    "$grab" "$work/out.txt" "$work/grab.png" > "$work/screen.txt" || echo "grab failed $?" >> "$work/screen.txt"
    current=$(cat "$work/screen.txt")
    [ "$current" = "$previous" ] && [ "$(head -1 "$work/screen.txt")" != "black" ] && break
    previous=$current
  done
  # A second start hands its file to this instance and ends at once with status 0.
  second=0
  "$kovaldi" "$handover" > /dev/null 2>> "$work/err.txt" || second=$?
  echo "second start $second" >> "$work/screen.txt"
  for _ in $(seq 1 100); do
    xdotool search --name "$(basename "$handover")" > /dev/null 2>&1 && break
    sleep 0.1
  done
  xdotool search --name "$(basename "$handover")" > /dev/null 2>&1 && echo "handed over" >> "$work/screen.txt"
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+q
  status=0
  wait $app || status=$?
  echo "exit $status" >> "$work/screen.txt"
  exit 0
fi

[ -f "$game" ] || { echo "no game file $game"; exit 1; }
work=$(mktemp -d)
trap '[ -n "${KV_KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The font and desktop-bus libraries keep caches for the life of the process.
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"

"$(dirname "$0")/../../scripts/with-xvfb" "$0" "$kovaldi" "$grab" "$game" "$handover" "$work"

printf 'loadsgf %s\nlist_stones black\nlist_stones white\nquit\n' "$game" |
  /usr/games/gnugo --mode gtp --level 0 > "$work/gnugo.txt"
sorted() { tr ' ' '\n' | grep -v '^$' | sort | tr '\n' ' '; }
engine_black=$(sed -n 's/^= //p' "$work/gnugo.txt" | sed -n 2p | sorted)
engine_white=$(sed -n 's/^= //p' "$work/gnugo.txt" | sed -n 3p | sorted)
screen_black=$(sed -n 's/^black//p' "$work/screen.txt" | sorted)
screen_white=$(sed -n 's/^white//p' "$work/screen.txt" | sorted)
echo "GNU Go black: $engine_black"
echo "screen black: $screen_black"
echo "GNU Go white: $engine_white"
echo "screen white: $screen_white"
[ -n "$engine_black" ] || { echo "GNU Go listed no stones"; exit 1; }
[ "$engine_black" = "$screen_black" ] || { echo "black stones differ"; exit 1; }
[ "$engine_white" = "$screen_white" ] || { echo "white stones differ"; exit 1; }
grep -qx "second start 0" "$work/screen.txt" || { echo "the second start failed"; cat "$work/err.txt"; exit 1; }
grep -qx "handed over" "$work/screen.txt" || { echo "the second start's file did not open"; exit 1; }
grep -qx "exit 0" "$work/screen.txt" || { echo "the application did not end cleanly:"; cat "$work/screen.txt" "$work/err.txt"; exit 1; }
echo "ok"
