#!/usr/bin/env bash
# The key under which scripts/test-windows keeps a tree's passed checks changes with every
# input of the checks, and only then: a key that missed a change would pass checks that were
# never run on it. Here on a small git checkout and a stand-in tree of programs.
set -euo pipefail
key_script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checkout=$work/checkout
mkdir -p "$checkout/src" "$checkout/build/bin"
echo "/build/" >"$checkout/.gitignore"
echo "int main() {}" >"$checkout/src/a.cpp"
echo "program" >"$checkout/build/bin/a.exe"
git -C "$checkout" init -q
git -C "$checkout" add -A
git -C "$checkout" -c user.name=t -c user.email=t@t commit -qm fixture

key() { "$key_script" "$checkout" "$checkout/build/bin"; }
failures=0
last=$(key)
# expect CHANGED|SAME WHAT: compares the key now with the last one.
expect() {
  local now
  now=$(key)
  if [ "$1" = changed ] && [ "$now" = "$last" ]; then
    echo "FAIL: the key stayed the same when $2"
    failures=1
  elif [ "$1" = same ] && [ "$now" != "$last" ]; then
    echo "FAIL: the key changed when $2"
    failures=1
  fi
  last=$now
}

expect same "nothing changed"
echo "// edited" >>"$checkout/src/a.cpp"
expect changed "a tracked source was edited"
git -C "$checkout" add -A
expect same "the edit was staged"
echo "input" >"$checkout/src/new.dfm"
expect changed "a new test input appeared"
echo "rebuilt" >"$checkout/build/bin/a.exe"
expect changed "a program of the tree changed"
echo "output" >"$checkout/build/checks.log"
expect same "an ignored file in the build tree was written"

if "$key_script" "$work" "$checkout/build/bin" >"$work/out" 2>/dev/null || [ -s "$work/out" ]; then
  echo "FAIL: a folder that is no git work tree gave a key"
  failures=1
fi
[ "$failures" = 0 ] && echo "passed: the key changes with the checkout and the programs, and only then"
exit "$failures"
