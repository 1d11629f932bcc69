#!/usr/bin/env bash
# scripts/apt-source-entries against package lists of each shape a Debian 12 machine has:
# deb822 files only (no sources.list at all), one-line files only, both, and none.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FMBTN_CODENAME=bookworm
failures=0

# expect NAME EXPECTED-OUTPUT: runs the script on $work/NAME and compares its output.
expect() {
  local got
  if ! got=$("$script" "$work/$1" 2>&1); then
    echo "FAIL $1: exit status $?: $got"
    failures=$((failures + 1))
  elif [ "$got" != "$2" ]; then
    printf 'FAIL %s:\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$got"
    failures=$((failures + 1))
  fi
}

deb822_stanzas='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: http://example.org/other
Suites: stable-extra
Components: main'
deb822_expected='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main'

mkdir -p "$work/deb822-only/sources.list.d"
printf '%s\n' "$deb822_stanzas" > "$work/deb822-only/sources.list.d/debian.sources"
expect deb822-only "$deb822_expected"

mkdir -p "$work/one-line-only"
printf '%s\n' 'deb http://deb.debian.org/debian bookworm main' '# deb http://x bookworm main' \
  'deb http://deb.debian.org/debian-security bookworm-security main' > "$work/one-line-only/sources.list"
expect one-line-only 'deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main'

mkdir -p "$work/both/sources.list.d"
printf '%s\n' "$deb822_stanzas" > "$work/both/sources.list.d/debian.sources"
echo 'deb http://mirror.example/debian bookworm main' > "$work/both/sources.list.d/mirror.list"
expect both "$deb822_expected

deb-src http://mirror.example/debian bookworm main"

mkdir -p "$work/none/sources.list.d"
expect none ''

[ "$failures" = 0 ] && echo "apt-source-entries: 4 shapes of package lists, all as expected"
[ "$failures" = 0 ]
