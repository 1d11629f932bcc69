#!/usr/bin/env bash
# fmbtn-snapshot with several FORM OUT.png pairs: every pair is tried, a form that cannot be
# read fails the run (exit 1) without stopping the pairs after it, and a picture rendered in a
# batch is the same file as one rendered alone. A form that cannot be drawn or would be cut
# fails at once with one message; a form larger than the screen is drawn whole.
set -uo pipefail
tool=$1 forms=$2 seeds=$3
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

# png_size FILE: the width and height in a PNG file's header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
# A button too large for any face buffer: its paint raises once, reported once, and the tool
# ends (before, the paint came back for ever, a message each time).
timeout 20 "$tool" "$seeds/huge_button.txt" "$work/huge.png" 2>"$work/errors"
status=$?
[ "$status" = 1 ] || fail "exit status $status for a button too large to draw, expected 1"
[ "$(cat "$work/errors")" = "fmbtn-snapshot: $seeds/huge_button.txt: Huge: Out of system resources" ] ||
  fail "the button too large to draw gave: $(head -c 300 "$work/errors")"
[ ! -e "$work/huge.png" ] || fail "a picture was written for a form that could not be drawn"
"$tool" "$seeds/wide_form.txt" "$work/wide.png" || fail "a form larger than the screen did not render"
[ "$(png_size "$work/wide.png")" = "1600 900" ] || fail "a 1600 x 900 form gave a picture of $(png_size "$work/wide.png")"
"$tool" "$seeds/beyond_window.txt" "$work/beyond.png" 2>"$work/errors"
status=$?
[ "$status" = 1 ] || fail "exit status $status for a form larger than the largest window, expected 1"
grep -q 'beyond_window.txt: The form of 9000 x 40 pixels is larger than the largest window (8192 x 8192)' \
  "$work/errors" || fail "the form larger than the largest window gave: $(cat "$work/errors")"
[ ! -e "$work/beyond.png" ] || fail "a cut picture was written"
echo "fmbtn-snapshot: several pairs in one start, a failing pair reported and the others rendered;" \
  "forms too large to draw or to show refused with one message, forms larger than the screen whole"
