#!/usr/bin/env bash
# A command run under `timed` must not inherit the test scripts' copy of their output: a
# process it leaves behind (a Wine service) would hold the output open after the script ended,
# and whatever reads it (a tee, CI) would wait for ever.
set -uo pipefail
. "$1"
inherited=$(timed "probe" bash -c 'ls /proc/$$/fd' 2>/dev/null)
if grep -qx "$stage_times_out" <<<"$inherited"; then
  echo "FAIL: a timed command inherits the copy of the output (descriptor $stage_times_out)"
  exit 1
fi
echo "passed: a timed command does not inherit the copy of the output"
