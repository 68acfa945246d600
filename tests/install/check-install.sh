#!/usr/bin/env bash
# Installs Kelmora into a temporary prefix and plays the part of a new player with a home
# folder of their own: the installed programs answer --version, the game's first start gives
# the player the starter book in their data folder, a book already there is left as it is,
# and kelmora-cli takes a puzzle from the book the game uses and saves one in it.
#   check-install.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2

work=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
book=$HOME/.local/share/Kelmora/Kelmorabook.kbk
starter=$prefix/share/kelmora/Kelmorabook.kbk
cli=$prefix/bin/kelmora-cli

[ "$("$cli" --version)" = "kelmora-cli 1.2" ] || fail "kelmora-cli --version"
[ "$("$prefix/bin/kelmora" --version)" = "kelmora 1.2" ] || fail "kelmora --version"

# Starts the game offscreen until its main window is up (the splash shows for two seconds).
run_game() {
  QT_QPA_PLATFORM=offscreen "$prefix/bin/kelmora" >"$work/game.log" 2>&1 &
  game=$!
  for _ in $(seq 1 100); do
    [ -f "$1" ] && break
    sleep 0.1
  done
  sleep 3
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=""
}

# A new player: the starter book appears in the data folder, nothing beside the program.
run_game "$book"
[ -f "$book" ] || fail "the game did not give the player a book at $book"
cmp -s "$book" "$starter" || fail "the player's first book is not the starter book"
[ ! -e "$prefix/bin/Kelmorabook.kbk" ] || fail "a book was written beside the installed program"
[ ! -e "$prefix/bin/Kelmora.ini" ] || fail "settings were written beside the installed program"

# A book already there is left as it is, by the game and by kelmora-cli.
# The player's own book: one Easy puzzle of the starter book, in the section of puzzles with
# one solution that the game and kelmora-cli take from by default.
{ printf '[3EasyOneSolution]\r\n'; grep -A1 -a '^\[3EasyOneSolution\]' "$starter" | tail -n 1; } >"$book"
cp "$book" "$work/mine"
run_game "$book"
cmp -s "$book" "$work/mine" || fail "the game changed the player's own book"
"$cli" take --level Easy --seed 1 >/dev/null || fail "kelmora-cli take from the player's own book"
cmp -s "$book" "$work/mine" || fail "kelmora-cli changed the player's own book"

# kelmora-cli takes a puzzle from the player's book and saves one in it, the book the game uses.
rm "$book"
"$cli" take --level Hard --seed 7 >"$work/taken" 2>"$work/take.err" || fail "take: $(cat "$work/take.err")"
cmp -s "$book" "$starter" || fail "kelmora-cli did not give a new player the starter book"
[ "$(tr -d '\n' <"$work/taken" | wc -c)" -eq 81 ] || fail "take printed no puzzle: $(cat "$work/taken")"
puzzle=$("$cli" create --level Easy --seed 11)
"$cli" save-in-book --seed 1 "$puzzle" >"$work/saved" || fail "save-in-book"
grep -qx "Puzzle saved as Easy" "$work/saved" || fail "save-in-book said: $(cat "$work/saved")"
[ "$(grep -c . "$book")" -eq "$(($(grep -c . "$starter") + 1))" ] || fail "the book did not gain one entry"
"$cli" save-in-book --seed 1 "$puzzle" | grep -qx "This puzzle is already in the book" || fail "saved twice"

echo "installed programs work with the player's own book at $book"
