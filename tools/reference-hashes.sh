#!/usr/bin/env bash
# Recomputes the hashes of every result of the engine (solving, hints, grading, creation,
# the starter book and the outputs of kelmora-cli) and compares them with the recorded
# ones in tools/reference/hashes.txt.
#
#   bash tools/reference-hashes.sh [--record] [--data DIR] [--only PREFIX] [--no-book]
#
#   --record       write the hashes of this build as the reference instead of comparing
#   --data DIR     folder of the puzzle lists (default: ../shared/data beside the source
#                  tree or beside its parent folder); a missing list is skipped and its sections are not compared
#   --only PREFIX  only the sections whose names start with PREFIX ("solve/top1465", "cli")
#   --no-book      leave out the starter book (the slowest section, about 15 s)
#
# Exit status 0 when every computed section matches its recorded hash, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
reference="$root/tools/reference/hashes.txt"
record=0
data="$root/../shared/data"
[ -d "$data" ] || data="$root/../../shared/data"
only=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --record) record=1 ;;
    --data) data="$2"; shift ;;
    --only) only="$2"; shift ;;
    --no-book) args+=(--no-book) ;;
    *) echo "usage: bash tools/reference-hashes.sh [--record] [--data DIR] [--only PREFIX] [--no-book]" >&2; exit 2 ;;
  esac
  shift
done

build="$root/build/release"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j2 --target kelmora-reference kelmora-cli > /dev/null
cli="$build/bin/kelmora-cli"

out="$(mktemp)"
trap 'rm -f "$out"' EXIT

if [ "${only#cli}" = "$only" ]; then
  "$build/bin/kelmora-reference" --data "$data" ${only:+--only "$only"} ${args[@]+"${args[@]}"} >> "$out"
fi

# What kelmora-cli prints, for the commands the engine serves.
cli_section() {  # name, command...
  local name="$1"; shift
  if [ -n "$only" ] && [ "${name#"$only"}" = "$name" ]; then return; fi
  local hash
  hash="$("$@" 2>&1 | sha256sum | cut -c1-16)"
  echo "$name - $hash" >> "$out"
}
top="$data/hard-top1465.txt"
if [ -f "$top" ]; then
  head -n 200 "$top" > "$out.top"
  # These two were recorded before solve --json counted the solutions exactly: they hash
  # the output without its "solutions" field, which the sections after them pin.
  strip='s/, "solutions": "[^"]*"//'
  cli_section cli/solve-json-guessing sh -c "'$cli' solve --json --guessing - < '$out.top' | sed -e '$strip'"
  cli_section cli/solve-json sh -c "'$cli' solve --json - < '$out.top' | sed -e '$strip'"
  cli_section cli/solve-json-solutions sh -c "'$cli' solve --json --guessing - < '$out.top'"
  # The same puzzles changed: their first given emptied (most then have several
  # solutions), and their first empty cell given a 1 (no solution, one, or refused:
  # the exit status is then 1, and is hashed too).
  { sed -e 's/[1-9]/0/' "$out.top"; sed -e 's/0/1/' "$out.top"; } > "$out.changed"
  cli_section cli/solve-json-solutions-changed sh -c "'$cli' solve --json - < '$out.changed'; echo \"exit \$?\""
  rm -f "$out.changed"
  cli_section cli/solve-text sh -c "'$cli' solve --guessing - < '$out.top'"
  cli_section cli/hint-json sh -c "'$cli' hint --json - < '$out.top'"
  cli_section cli/hint-text sh -c "'$cli' hint - < '$out.top'"
  for i in 1 2 3 4 5; do
    cli_section "cli/grade-$i" "$cli" grade --seed "$i" "$(sed -n "${i}p" "$top")"
    cli_section "cli/grade-json-$i" "$cli" grade --json --seed "$i" "$(sed -n "${i}p" "$top")"
  done
  rm -f "$out.top"
fi
for level in 0 1 2 3 4 5 6; do
  cli_section "cli/create-3-$level" "$cli" create --any-solutions --level "$level" --seed 7 --count 3
  cli_section "cli/create-4-$level" "$cli" create --any-solutions --size 4 --level "$level" --seed 7
  cli_section "cli/create-unique-3-$level" "$cli" create --unique --level "$level" --seed 7 --count 3
  cli_section "cli/create-unique-4-$level" "$cli" create --unique --size 4 --level "$level" --seed 7
done

if [ "$record" = 1 ]; then
  if [ -n "$only" ]; then echo "--record writes every section: leave out --only" >&2; exit 2; fi
  cp "$out" "$reference"
  echo "recorded $(grep -vc '#' "$reference") sections in ${reference#"$root/"}"
  exit 0
fi

# Compare every computed line with the recorded one of the same name.
status=0
checked=0
while read -r name count hash; do
  [ -z "$name" ] && continue
  expected="$(awk -v n="$name" '$1 == n { print $2 " " $3; exit }' "$reference")"
  if [ -z "$expected" ]; then
    echo "NEW      $name $count $hash"
    status=1
  elif [ "$expected" != "$count $hash" ]; then
    echo "DIFFERS  $name: $count $hash, recorded $expected"
    status=1
  fi
  case "$name" in *'#'*) ;; *) checked=$((checked + 1)) ;; esac
done < "$out"
if [ "$status" = 0 ]; then echo "all $checked sections match the reference"; else echo "MISMATCH (see above)"; fi
exit "$status"
