#!/usr/bin/env bash
# wine-run holds a prefix's lock for a whole run, and for nothing after it. A prefix's
# wineserver serves the display of the program that started it, so a program that joined it
# from another display could make no window (with a fresh prefix it failed every time): runs in
# one prefix must not overlap. Here a series runs in wine64's prefix; while it runs the lock
# must be taken, and once it has ended no process of it may hold the lock on.
set -euo pipefail
wine_run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset FMBTN_WINESERVER_KEPT

# wine-run picks the prefix by the PE header's machine field: this file says x86-64.
{
  head -c 60 /dev/zero
  printf '\x40\x00\x00\x00PE\x00\x00\x64\x86'
} >"$work/x64.exe"

# The series says which prefix wine-run chose for it; the lock is PREFIX.lock.
"$wine_run" --server-for "$work/x64.exe" bash -c 'echo "$WINEPREFIX" >"$0"; sleep 2' "$work/started" &
series=$!
# Making the prefix, the first time, takes up to a minute, and half a minute more where
# wine64 sets up its 32-bit half on an emulated processor.
for _ in $(seq 2400); do
  [ -s "$work/started" ] && break
  kill -0 "$series" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/started" ]; then
  echo "FAIL: the series did not start"
  exit 1
fi
lock=$(cat "$work/started").lock
failures=0
if flock -n "$lock" true; then
  echo "FAIL: the prefix's lock is free while a series runs in it"
  failures=1
fi
wait "$series" || { echo "FAIL: the series failed"; exit 1; }
# Other tests' runs may take the lock as soon as the series lets it go; those are wine-run's
# own shells. A Wine process holding it would be the series' leftover.
for fd in /proc/[0-9]*/fd/*; do
  [ "$(readlink "$fd" 2>/dev/null)" = "$lock" ] || continue
  holder=${fd%/fd/*}
  exe=$(readlink "$holder/exe" 2>/dev/null) || continue
  case $exe in
    */bash | */flock) ;;
    *)
      echo "FAIL: $exe (process ${holder#/proc/}) holds the prefix's lock after the series ended"
      failures=1
      ;;
  esac
done
[ "$failures" = 0 ] && echo "passed: the lock is held through the series, and by no process of it after it"
exit "$failures"
