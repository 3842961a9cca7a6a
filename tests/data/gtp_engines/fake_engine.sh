#!/bin/sh
# A misbehaving GTP engine for tests. $1 picks the fault:
#   crash, hang, garbage, multiline, failures, slowstart, huge, resign, ok, stray (a line
#   that is no reply, then silence), blanklines (empty lines before the reply), crashlater
#   (answers "play", then ends with no command in flight), deaf (closes its input before
#   it answers "play" and lives on), deafthenend (the same, and ends a moment later) and
#   slowscore (thinks for ten minutes over final_score). The score is B+2.5.
mode="$1"
[ "$mode" = slowstart ] && sleep 0.3
while read -r id cmd rest; do
  case "$cmd" in
    name) printf '=%s Fake %s\n\n' "$id" "$mode" ;;
    version) printf '=%s 0.1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      case "$mode" in
        crash) echo "engine: segmentation fault" >&2; exit 139 ;;
        hang) echo "thinking forever" >&2; sleep 600 ;;
        garbage) printf 'bl\377ah\n\ncan\300t\n\n' ;;
        stray) printf 'thinking about %s\n' "$rest"; sleep 600 ;;
        blanklines) printf '\n\n\n=%s C3\n\n' "$id" ;;
        multiline) printf '=%s C3 # first line\nignored\n\n' "$id" ;;
        failures) printf '?%s cannot\n\n' "$id" ;;
        resign) printf '=%s resign\n\n' "$id" ;;
        # The error output first, whole, so that it is read before the reply overflows.
        huge) head -c 3000000 /dev/zero | tr '\0' 'x' >&2; printf '=%s ' "$id"; head -c 3000000 /dev/zero | tr '\0' 'y' ;;
        *) printf '=%s C3\n\n' "$id" ;;
      esac ;;
    final_score)
      [ "$mode" = slowscore ] && sleep 600
      printf '=%s B+2.5\n\n' "$id" ;;
    final_status_list) printf '=%s A1 B2\nC3\n\n' "$id" ;;
    play)
      case "$mode" in deaf | deafthenend) exec 0<&- ;; esac
      printf '=%s\n\n' "$id"
      [ "$mode" = crashlater ] && { echo "engine: segmentation fault" >&2; exit 139; }
      [ "$mode" = deaf ] && exec sleep 600
      [ "$mode" = deafthenend ] && { sleep 0.1; echo "engine: stopped reading" >&2; exit 1; } ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
