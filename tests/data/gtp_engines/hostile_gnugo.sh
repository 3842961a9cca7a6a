#!/bin/bash
# GNU Go behind a proxy that goes wrong on cue without ending. $1 picks how, at the first
# "genmove":
#   malformed   answers with a line that is no GTP reply
#   unfinished  answers without the blank line that ends a reply, then keeps silent
#   eof         closes its input and output and keeps running
#   crash       ends with a message on standard error
# and "crashlater" answers "play" and then ends, with no command in flight. Any other
# mode passes everything to GNU Go and back.
mode="$1"
coproc GNUGO { exec /usr/games/gnugo --mode gtp --level 1; }
relay() {
  local reply
  while IFS= read -r reply <&"${GNUGO[0]}"; do
    printf '%s\n' "$reply"
    [ -z "$reply" ] && break
  done
}
while IFS= read -r line; do
  read -r id command rest <<<"$line"
  if [ "$command" = genmove ]; then
    case "$mode" in
      malformed) printf 'thinking about %s\n\n' "$rest"; continue ;;
      unfinished) printf '=%s D4\n' "$id"; continue ;;
      eof) exec 0<&- 1>&-; sleep 600; exit 0 ;;
      crash) echo "proxy: segmentation fault" >&2; exit 139 ;;
    esac
  fi
  printf '%s\n' "$line" >&"${GNUGO[1]}"
  relay
  if [ "$command" = play ] && [ "$mode" = crashlater ]; then
    sleep 0.1
    echo "proxy: segmentation fault" >&2
    exit 139
  fi
  [ "$command" = quit ] && exit 0
done
