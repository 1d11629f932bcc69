#!/usr/bin/env bash
# fmbtn-snapshot with several FORM OUT.png pairs: every pair is tried, a form that cannot be
# read fails the run (exit 1) without stopping the pairs after it, and a picture rendered in a
# batch is the same file as one rendered alone.
set -uo pipefail
tool=$1 forms=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

"$tool" "$forms/default.dfm" "$work/alone.png" || fail "a single pair did not render"
"$tool" "$forms/default.dfm" "$work/a.png" "$work/missing.dfm" "$work/b.png" \
  "$forms/angles.dfm" "$work/c.png" 2>"$work/errors"
status=$?
[ "$status" = 1 ] || fail "exit status $status with a missing form, expected 1"
grep -q 'missing.dfm' "$work/errors" || fail "no message names the missing form: $(cat "$work/errors")"
[ -f "$work/a.png" ] && [ -f "$work/c.png" ] || fail "a pair beside the failing one was not rendered"
[ ! -e "$work/b.png" ] || fail "a picture was written for the missing form"
cmp -s "$work/alone.png" "$work/a.png" || fail "the batch's picture differs from the single render's"
"$tool" "$forms/default.dfm" 2>/dev/null
status=$?
[ "$status" = 2 ] || fail "a form without its picture gave exit status $status, expected 2 (usage)"
echo "fmbtn-snapshot: several pairs in one start, a failing pair reported and the others rendered"
