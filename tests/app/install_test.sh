#!/usr/bin/env bash
# make install's layout: installs the build into a fresh prefix, validates the desktop
# entry, builds the MIME database with our SGF type, and starts the installed binary,
# which must find its resources under PREFIX/share/kovaldi and paint a board.
# Usage: install_test.sh BUILD_DIR GAME.sgf
set -euo pipefail
build=$1 game=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null

desktop=$prefix/share/applications/kovaldi.desktop
desktop-file-validate "$desktop"
grep -qx 'Exec=kovaldi %U' "$desktop"
grep -q 'x-scheme-handler/kovaldi' "$desktop"
grep -q 'application/x-go-sgf' "$desktop"
[ -f "$prefix/share/icons/hicolor/scalable/apps/kovaldi.svg" ]
[ -f "$prefix/share/kovaldi/language.tmx" ]
# The data made at build time beside the resources, and the problems we ship.
for data in kovaldi.index.kvd kovaldi.moves.kvd joseki_dictionary.sgf commented.sgf \
            help_kovaldi_studio.sgf help_lumerix.sgf problems.index.prb shipped_data.sha256; do
  [ -s "$prefix/share/kovaldi/$data" ] || { echo "no $data installed" >&2; exit 1; }
done

# The engine guardian, where the installed binary looks for it.
[ -x "$prefix/libexec/kovaldi/kovaldi-engine-guardian" ] || { echo "no engine guardian installed" >&2; exit 1; }

update-mime-database "$prefix/share/mime"
grep -q '\*\.sgf' "$prefix/share/mime/globs2"
grep -q 'application/x-go-sgf' "$prefix/share/mime/globs2"

# The installed binary on its own: no source tree to fall back on.
unset KOVALDI_RESOURCES
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$prefix/config XDG_RUNTIME_DIR=$prefix/runtime
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$prefix/lsan.supp"
export LSAN_OPTIONS="suppressions=$prefix/lsan.supp:print_suppressions=0"
output=$(cd / && timeout 60 "$prefix/bin/kovaldi" --startup-report "$game")
echo "$output"
echo "$output" | grep -q '^first-paint-ns [0-9]* rss-kb [0-9]*$'
# An unknown option is refused with a usage line and status 2.
status=0
"$prefix/bin/kovaldi" --no-such-option 2> /dev/null || status=$?
[ "$status" -eq 2 ]
echo ok
