# Sourced by the scripts that run sessions in the project's Wine prefixes: WINEPREFIX names the
# prefix, wineserver its server program.

# session_over SECONDS: waits up to SECONDS for the prefix's wineserver to go, and ends one still
# there; then ends every Wine process of the prefix that outlived its server (on the emulated
# processor a hung one can, and it would hold the prefix and its caller's output open). Fails
# when the session had to be ended.
session_over() {
  local status=0 pid exe
  if ! timeout -k 10 "$1" "$wineserver" -w; then
    echo "the session in $WINEPREFIX did not end within $1 s; ending it" >&2
    "$wineserver" -k </dev/null >/dev/null 2>&1
    timeout -k 10 60 "$wineserver" -w
    status=1
  fi
  for pid in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    exe=$(readlink "/proc/$pid/exe") || continue
    case $exe in
      /usr/lib/wine/* | */qemu-i386*)
        kill -KILL "$pid" 2>/dev/null &&
          echo "ended $exe (process $pid), left behind in $WINEPREFIX" >&2
        ;;
    esac
  done
  return "$status"
}
