#!/usr/bin/env bash
# The data tools on a small folder of records: the library keeps each 19x19 game once
# (a copy in another file, one whose date is written another way, one whose players are
# spelled another way, a game of another size and a file of another kind are left out;
# of copies under other names, the one whose names the other games use, else the first
# read), a game whose first move lies in the root with it (a game, and told from one
# without that move), leaves no game file behind and no file beside it changed, and the
# joseki dictionary is made of it; a wrong name or a folder without records is refused.
# Usage: make_library_test.sh MAKE_LIBRARY MAKE_JOSEKI_DICTIONARY
set -euo pipefail
make_library=$1 make_joseki=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/records/sub" "$work/empty"
game1='(;GM[1]FF[4]SZ[19]PB[Ann]PW[Bo]DT[2001-05-06]RE[B+2.5];B[pd];W[dp];B[qp];W[dd];B[oq])'
game2='(;GM[1]FF[4]SZ[19]PB[Cy]PW[Di]DT[2002-07-08]RE[W+R];B[pd];W[dd];B[pq];W[dp];B[fq])'
# Ann plays another game: of the copies of game 1, the one that names her so is kept,
# though another is read first. Of two copies of game 2 whose names nothing else uses,
# the first read is kept.
game3='(;GM[1]FF[4]SZ[19]PB[Ul]PW[Ann]DT[2003]RE[B+R];B[jj];W[jd];B[dj];W[pj])'
printf '%s\n%s\n%s\n' "$game1" "$game2" "$game3" > "$work/records/a.sgf"
printf '%s\n' "$game1" > "$work/records/b.sgf"
printf '%s\n' "${game1/PB\[Ann\]/PB[Ann Lee]}" > "$work/records/0.sgf"
printf '%s\n' "${game2/PW\[Di\]/PW[Dee]}" > "$work/records/sub/j.sgf"
# The same game again with its date written another way: a copy all the same.
printf '%s\n' "${game1/DT\[2001-05-06\]/DT[6 May 2001]}" > "$work/records/sub/g.sgf"
printf '(;GM[1]FF[4]SZ[9]PB[Ed]PW[Fa];B[ee];W[cc])\n' > "$work/records/c.sgf"
printf '(;GaMe[1]SiZe[19]PB[Gi]PW[Ho];B[qd];W[dc];B[pq])\n' > "$work/records/sub/d.mgt"
# The first move in the root, beside the game information, as some old records have it.
printf '(;GM[1]FF[3]SZ[19]PB[Ja]PW[Ki]RE[W+]DT[1968-]B[qd];W[dd];B[pp];W[dp])\n' > "$work/records/sub/f.mgt"
# Another game of those players: the same moves but the one in the root. And a game whose
# only move lies in the root.
printf '(;GM[1]FF[4]SZ[19]PB[Ja]PW[Ki]DT[1968-];W[dd];B[pp];W[dp])\n' > "$work/records/sub/h.sgf"
printf '(;GM[1]FF[3]SZ[19]PB[Lu]PW[Mo]B[qd])\n' > "$work/records/sub/i.mgt"
echo "not a record" > "$work/records/e.txt"

out=$("$make_library" "$work/lib/lib.index.kvd" "$work/records")
echo "$out"
echo "$out" | grep -q '7 games from 10 files .*(4 repeated, 1 not 19x19 or without moves)'
[ -s "$work/lib/lib.index.kvd" ] && [ -s "$work/lib/lib.moves.kvd" ]
[ ! -e "$work/lib/lib.sgf" ]
head -n 1 "$work/lib/lib.index.kvd" | grep -q '^Data007 kovaldi-index .* games=7 '
# The names of the games kept are in the index's string table, one a line.
for name in Ann Di Ul; do grep -qx "$name" "$work/lib/lib.index.kvd" || { echo "no $name"; exit 1; }; done
for name in 'Ann Lee' Dee; do ! grep -qx "$name" "$work/lib/lib.index.kvd" || { echo "$name kept"; exit 1; }; done

"$make_joseki" "$work/lib/lib.index.kvd" "$work/lib/joseki.sgf" 2
head -c 7 "$work/lib/joseki.sgf" | grep -q '^(;GM\[1\]'
# Each game plays a 3-4 point first in some corner (qp, pq, qd, dc): one move of the top
# right. The games with their first move in the root play their only 3-4 point there.
grep -q ';B\[qd\]C\[Played in 5 games' "$work/lib/joseki.sgf"

# What lies beside the output stays as it was, byte for byte, and nothing else is left
# there: the record the library is made of under the library's name, an unrelated record
# of that name, none. The pair is the same beside a record or not, and is read as it
# stands: a record of its name is not taken for its source.
for beside in input unrelated none; do
  dir="$work/beside-$beside"
  mkdir -p "$dir"
  inputs="$work/records"
  case $beside in
    input) cat "$work/records/a.sgf" "$work/records/b.sgf" > "$dir/games.sgf"; inputs="$dir/games.sgf" ;;
    unrelated) printf '(;GM[1]FF[4]SZ[19]PB[Xu]PW[Yo];B[aa];W[bb])\n' > "$dir/games.sgf" ;;
  esac
  listed="games.index.kvd games.moves.kvd "
  if [ -e "$dir/games.sgf" ]; then
    cp "$dir/games.sgf" "$work/kept-$beside.sgf"
    listed="${listed}games.sgf "
  fi
  "$make_library" "$dir/games.index.kvd" "$inputs" > "$work/out-$beside.txt"
  [ "$(LC_ALL=C ls -A "$dir" | tr '\n' ' ')" = "$listed" ] || { echo "$beside: $(ls -A "$dir")"; exit 1; }
  [ ! -e "$work/kept-$beside.sgf" ] || cmp "$work/kept-$beside.sgf" "$dir/games.sgf"
  "$make_joseki" "$dir/games.index.kvd" "$work/joseki-$beside.sgf" 2 > /dev/null
  [ ! -e "$work/kept-$beside.sgf" ] || cmp "$work/kept-$beside.sgf" "$dir/games.sgf"
done
grep -q '3 games from 1 files .*(1 repeated, 0 not' "$work/out-input.txt"
head -n 1 "$work/beside-input/games.index.kvd" | grep -q ' games=3 '
for file in games.index.kvd games.moves.kvd; do
  cmp "$work/beside-unrelated/$file" "$work/beside-none/$file"
done

status=0
"$make_library" "$work/lib/lib.kvd" "$work/records" 2> /dev/null || status=$?
[ "$status" -eq 2 ]
status=0
"$make_library" "$work/none.index.kvd" "$work/empty" 2> /dev/null || status=$?
[ "$status" -eq 1 ]
echo ok
