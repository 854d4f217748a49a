#!/usr/bin/env bash
# wine_associations_test.sh TEST_PREFIX ASSOCIATIONS_EXE
# Sets up the associations that scripts/run gives its prefix, in a copy of the
# test prefix, then checks that the registry maps the program's file types to
# winebrowser and that opening a .c file through the shell hands a stand-in
# for xdg-open the file:// address of the file's Linux path.
set -uo pipefail
template="$1"
tool="$2"
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/scripts/common.sh"

work=$(mktemp -d "$(dirname "$template")/associations-test.XXXXXX")
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

# A linked copy of the prefix with registry files of its own: Wine rewrites a
# registry file in place, which would change the test prefix too.
cp -al "$template" "$WINEPREFIX" || fail "cannot copy the prefix"
for reg in "$WINEPREFIX"/*.reg; do
  cp --remove-destination "$template/$(basename "$reg")" "$reg" || fail "cannot copy $reg"
done

qk_associate_source_files "$tool" || fail "the registry file was not imported"

for extension in c pb h txt lua; do
  wine reg query "HKCR\\.$extension" 2>/dev/null | grep -q "Quellkiste.Quelltext" ||
    fail ".$extension is not mapped"
done
wine reg query 'HKCR\.bat' 2>/dev/null | grep -q "Quellkiste.Quelltext" &&
  fail ".bat must stay a program"
wine reg query 'HKCR\Quellkiste.Quelltext\shell\open\command' 2>/dev/null |
  grep -qi 'winebrowser.exe "%1"' || fail "no open command for the file types"

# The stand-in records the address it is given; the rename makes it appear
# whole.
mkdir -p "$work/bin" "$work/Mein Ordner"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
STANDIN
chmod +x "$work/bin/xdg-open"
echo "int x;" >"$work/Mein Ordner/haupt.c"
PATH="$work/bin:$PATH" wine start /unix "$work/Mein Ordner/haupt.c" >/dev/null 2>&1 </dev/null ||
  fail "the shell could not open the file"

waited=0
until [ -f "$work/opened" ]; do
  [ "$waited" -ge 600 ] && fail "xdg-open was not called within 60 s"
  sleep 0.1
  waited=$((waited + 1))
done
expected="file://$work/Mein%20Ordner/haupt.c"
opened=$(cat "$work/opened")
[ "$opened" = "$expected" ] || fail "xdg-open got '$opened', expected '$expected'"
echo "passed: xdg-open got $opened"
