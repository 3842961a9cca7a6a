#!/usr/bin/env bash
# Opening and closing a large record file in the application, under a Xvfb server of its
# own: from spawning `kovaldi FILE` to the first window on screen (the progress dialog),
# to the document's window, and from Ctrl+Q to the end of the process. Each run starts
# with fresh settings. Prints the minimum and the median of each figure. With "close",
# the window is closed with Ctrl+W instead, and the last figure is from Ctrl+W to the
# window gone from the screen.
#
#   bench/app_large_file.sh KOVALDI FILE [RUNS] [close]
#
# The file of the benchmarks is build/release/big-collection/large-records.sgf (over 200 MB
# of corpus games, made by file_store_bench).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 KOVALDI FILE [RUNS]" >&2; exit 2; }
app="$(realpath "$1")"
file="$(realpath "$2")"
runs="${3:-3}"
mode="${4:-quit}"
base="$(basename "$file")"
scratch="$(mktemp -d)"
# The server picks a free display and writes its number once it accepts clients; without
# -noreset it would reset when the last client leaves, racing the next run's start.
Xvfb -displayfd 3 -noreset -screen 0 1600x1000x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$scratch/display")"
xdotool getmouselocation >/dev/null 2>&1 || { echo "no X server at $DISPLAY" >&2; exit 1; }
now() { date +%s.%N; }
first=() opened=() closed=()
for run in $(seq "$runs"); do
  export HOME="$scratch/home$run" XDG_RUNTIME_DIR="$scratch/run$run"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  start=$(now)
  "$app" "$file" >/dev/null 2>&1 &
  pid=$!
  shown=""
  while true; do
    if [ -z "$shown" ] && [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" ]; then
      shown=$(now)
    fi
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$base" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the application ended before its window showed" >&2; exit 1; }
    sleep 0.02
  done
  done_at=$(now)
  [ -n "$shown" ] || shown=$done_at
  sleep 1
  # No window manager runs here to activate the window: give it the input focus and type
  # the keys through the server (an event sent to one window is not taken as typed).
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  quit=$(now)
  if [ "$mode" = close ]; then
    xdotool key ctrl+w 2>/dev/null || true
    while [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name "$base" 2>/dev/null | head -1)" ]; do
      sleep 0.005
    done
    ended=$(now)
    # The last window closed ends the program; one that runs on is ended.
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
  else
    # The program may end on the key's press, before xdotool releases the key.
    xdotool key ctrl+q 2>/dev/null || true
    wait "$pid" || true
    ended=$(now)
  fi
  first+=("$(echo "$shown - $start" | bc)")
  opened+=("$(echo "$done_at - $start" | bc)")
  closed+=("$(echo "$ended - $quit" | bc)")
  echo "run $run: first window $(printf %.3f "${first[-1]}") s, document $(printf %.3f "${opened[-1]}") s, $mode $(printf %.3f "${closed[-1]}") s"
done
summary() {
  local name="$1"; shift
  printf '%s\n' "$@" | sort -g | awk -v n="$name" '{ v[NR] = $1 } END { printf "%-22s min %.3f s  median %.3f s\n", n, v[1], v[int((NR + 1) / 2)] }'
}
echo "$base: $(du -m "$file" | cut -f1) MB"
summary "first window" "${first[@]}"
summary "document window" "${opened[@]}"
if [ "$mode" = close ]; then
  summary "Ctrl+W to window gone" "${closed[@]}"
else
  summary "Ctrl+Q to exit" "${closed[@]}"
fi
