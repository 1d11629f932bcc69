#!/usr/bin/env bash
# tests/fuzz/explore-once with a stand-in fuzzer that counts its runs: an unchanged fuzzer with
# unchanged inputs explores once; a changed input, a changed fuzzer, FMBTN_FUZZ_AGAIN or a
# failed exploration explores again; the corpus the exploration grows does not count.
set -uo pipefail
explore_once=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/source/corpus" "$work/tree/grown"
echo seed >"$work/source/corpus/one"
runs=$work/runs
fuzzer=$work/fuzzer
# The stand-in fails when $work/fail exists, as a fuzzer does on a finding.
printf '#!/bin/sh\necho run >>"%s"\necho new >"%s/tree/grown/$(date +%%s%%N)"\n[ ! -e "%s/fail" ]\n' \
  "$runs" "$work" "$work" >"$fuzzer"
chmod +x "$fuzzer"
failures=0

# expect WHAT RUNS-AFTER: runs explore-once and checks how often the fuzzer has run in all.
expect() {
  "$explore_once" "$work/tree/explored/target" "$fuzzer" -max_total_time=1 \
    "$work/tree/grown" "$work/source/corpus" >/dev/null 2>&1
  local got
  got=$(wc -l <"$runs" 2>/dev/null || echo 0)
  if [ "$got" != "$2" ]; then
    echo "FAIL $1: the fuzzer ran $got times in all, expected $2"
    failures=$((failures + 1))
  fi
}

expect "first exploration" 1
expect "nothing changed (the grown corpus does not count)" 1
echo more >"$work/source/corpus/two"
expect "a new seed" 2
echo "# changed" >>"$fuzzer"
expect "a changed fuzzer" 3
FMBTN_FUZZ_AGAIN=1 expect "FMBTN_FUZZ_AGAIN" 4
touch "$work/fail"
echo third >"$work/source/corpus/three"
expect "an exploration with a finding" 5
rm "$work/fail"
expect "after a finding, no record is kept" 6
expect "then nothing changed" 6

[ "$failures" = 0 ] && echo "explore-once: explores again exactly when something it depends on changed"
[ "$failures" = 0 ]
