#!/usr/bin/env bash
# wine-prefix makes a prefix once, and again whenever an input of its recipe changes: the
# colours, a font file, Wine's version. A prefix kept over a changed colour table would have the
# oracles compare our colours with stale ones. The recipe runs here in a copy of its part of the
# tree, with a stand-in Wine that records what it is asked to do.
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tree=$work/tree
mkdir -p "$tree/tests/support" "$tree/win32/gdi/text" "$work/fonts"
cp "$source_root/tests/support/wine-prefix" "$source_root/tests/support/wine-env.sh" \
  "$source_root/tests/support/wine-session.sh" "$tree/tests/support/"
cp "$source_root/win32/gdi/system_colors.reg" "$tree/win32/gdi/"
echo "font one" >"$work/fonts/a.ttf"
echo "CAPTION_FONT(\"$work/fonts/a.ttf\")" >"$tree/win32/gdi/text/caption_fonts.def"

echo "8.0" >"$work/version"
cat >"$work/wine" <<EOF
#!/usr/bin/env bash
case \$1 in
  --version) echo "wine-\$(cat "$work/version")" ;;
  wineboot) mkdir -p "\$WINEPREFIX/drive_c/windows/Fonts"; echo boot >>"$work/calls" ;;
  reg) cp "\$WINEPREFIX/drive_c/fmbtn-settings.reg" "$work/imported.reg" ;;
esac
EOF
chmod +x "$work/wine"

export WINEPREFIX=$work/prefix
failures=0
# make WHY EXPECTED: runs the recipe and checks that it booted a new prefix EXPECTED times.
make() {
  : >"$work/calls"
  "$tree/tests/support/wine-prefix" "$work/wine" 2>/dev/null || { echo "FAIL: $1: the recipe failed"; failures=1; return; }
  local boots
  boots=$(grep -c boot "$work/calls" || true)
  if [ "$boots" != "$2" ]; then
    echo "FAIL: $1: $boots first boots, expected $2"
    failures=1
  fi
}

make "a new prefix" 1
grep -qx '"ButtonFace"="240 240 240"' "$work/imported.reg" || { echo "FAIL: the colours were not imported"; failures=1; }
grep -qx '"Managed"="N"' "$work/imported.reg" || { echo "FAIL: the snapshot tool's setting was not imported"; failures=1; }
cmp -s "$work/fonts/a.ttf" "$WINEPREFIX/drive_c/windows/Fonts/a.ttf" || { echo "FAIL: the font was not copied"; failures=1; }
make "nothing changed" 0
sed -i 's/"ButtonFace"="240 240 240"/"ButtonFace"="236 233 216"/' "$tree/win32/gdi/system_colors.reg"
make "a colour changed" 1
grep -qx '"ButtonFace"="236 233 216"' "$work/imported.reg" || { echo "FAIL: the new colour was not imported"; failures=1; }
echo "font two" >"$work/fonts/a.ttf"
make "a font file changed" 1
echo "9.0" >"$work/version"
make "Wine's version changed" 1
make "nothing changed since" 0
rm "$work/fonts/a.ttf"
if "$tree/tests/support/wine-prefix" "$work/wine" 2>/dev/null; then
  echo "FAIL: the recipe succeeded without its font"
  failures=1
fi

[ "$failures" = 0 ] && echo "passed: the prefix is made again exactly when an input of its recipe changes"
exit "$failures"
