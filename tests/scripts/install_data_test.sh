#!/usr/bin/env bash
# The installation holds the programs and every data file they read: each
# file of data/ lands in share/zentira/ beside bin/, where an installed
# program looks for it.
set -u
build=$1 sources=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cmake --install "$build" --prefix "$tmp/inst" >"$tmp/log" 2>&1; then
  cat "$tmp/log"
  echo "FAIL: cmake --install"
  exit 1
fi
fail=0
[ -x "$tmp/inst/bin/korvalin" ] || { echo "FAIL: bin/korvalin not installed"; fail=1; }
while IFS= read -r f; do
  if ! cmp -s "$sources/data/$f" "$tmp/inst/share/zentira/$f"; then
    echo "FAIL: data/$f not installed as share/zentira/$f"
    fail=1
  fi
done < <(cd "$sources/data" && find . -type f | sed 's|^\./||' | sort)
# The files the programs name (the vector font of the Gerber texts, the
# example board, the report template) are among them.
for f in usinage/vectorisation.txt examples/exemple.kv5 journal/Journal_EnTete.htm; do
  [ -f "$tmp/inst/share/zentira/$f" ] || { echo "FAIL: share/zentira/$f missing"; fail=1; }
done
exit "$fail"
