#!/usr/bin/env bash
# oracle-cache answers from an earlier run only while everything the oracle reads is the same:
# its keys, and the fonts Wine draws text with (a font update must ask Wine again, or fresh
# renders would be held against a stale answer). A failed run keeps nothing.
set -uo pipefail
oracle_cache=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fontconfig of its own, with one font the test may change.
mkdir -p "$work/fonts"
font=$(fc-list --format '%{file}\n' | grep -m1 '\.ttf$')
cp "$font" "$work/fonts/face.ttf"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$work/fonts</dir><cachedir>$work/fontcache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$work/fonts.conf FMBTN_BUILD=$work/build
echo one >"$work/input"

failures=0
# run EXPECTED-RUNS WHAT [KEY...]: one oracle-cache call whose command counts its runs.
run() {
  local expected=$1 what=$2
  shift 2
  rm -f "$work/answer"
  "$oracle_cache" "$work/answer" "$@" -- bash -c 'echo ran >>"$0"; echo answer >"$1"' \
    "$work/runs" "$work/answer" >/dev/null
  local runs
  runs=$(wc -l <"$work/runs" 2>/dev/null || echo 0)
  if [ "$runs" != "$expected" ] || [ "$(cat "$work/answer" 2>/dev/null)" != answer ]; then
    echo "FAIL: $what: $runs runs, expected $expected; answer '$(cat "$work/answer" 2>/dev/null)'"
    failures=$((failures + 1))
  fi
}

run 1 "first call" "$work/input" scene-a
run 1 "same keys, same fonts" "$work/input" scene-a
run 2 "another text key" "$work/input" scene-b
echo two >"$work/input"
run 3 "a key file's contents changed" "$work/input" scene-a
echo extra >>"$work/fonts/face.ttf"
run 4 "a font file changed" "$work/input" scene-a
cp "$font" "$work/fonts/other.ttf"
run 5 "a font added" "$work/input" scene-a
run 5 "nothing changed since" "$work/input" scene-a

# A failed command keeps nothing: the next call asks again.
"$oracle_cache" "$work/failed" scene-c -- bash -c 'echo partial >"$0"; exit 3' "$work/failed" >/dev/null
status=$?
[ "$status" = 3 ] || { echo "FAIL: a failed command's status 3 came back as $status"; failures=$((failures + 1)); }
run 6 "after a failed run with the same keys" scene-c

if [ "$failures" = 0 ]; then
  echo "oracle-cache: all checks passed"
fi
exit $((failures > 0))
