#!/usr/bin/env bash
# Installs the build into a temporary prefix and asks the desktop's own
# tools what they make of it: every ".desktop" file is valid and names an
# installed executable, and a board file is of the board program's type,
# which the board program opens.
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echecs=0
echec() { echo "FAIL: $*"; echecs=$((echecs + 1)); }

for outil in xdg-mime desktop-file-validate update-mime-database update-desktop-database; do
  command -v "$outil" >/dev/null || { echo "FAIL: $outil is missing (scripts/setup installs it)"; exit 1; }
done

prefixe=$tmp/prefixe
cmake --install "$build" --prefix "$prefixe" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }

export HOME=$tmp/home XDG_DATA_HOME=$tmp/donnees XDG_CONFIG_HOME=$tmp/config
export XDG_CONFIG_DIRS=$tmp/etc-xdg XDG_DATA_DIRS=$prefixe/share:/usr/share
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

# Every installed program has its desktop file.
for exe in "$prefixe"/bin/*; do
  programme=$(basename "$exe")
  d=$prefixe/share/applications/$programme.desktop
  [ -f "$d" ] || { echec "$d not installed"; continue; }
  sortie=$(desktop-file-validate "$d" 2>&1) || echec "$d: $sortie"
  [ -z "$sortie" ] || echec "$d: $sortie"
  grep -qx "Exec=\"$prefixe/bin/$programme\".*" "$d" || echec "$d: Exec names another program"
  [ -x "$prefixe/bin/$programme" ] || echec "$programme not installed"
done

echo x >"$tmp/carte.kv5"
type=$(xdg-mime query filetype "$tmp/carte.kv5")
[ "$type" = application/x-korvalin-kv5 ] || echec "a .kv5 file is of type '$type'"
defaut=$(xdg-mime query default application/x-korvalin-kv5)
[ "$defaut" = korvalin.desktop ] || echec "a .kv5 file opens with '$defaut'"

# Korvalin and Gleamark name their icons, which the icon theme holds.
for programme in korvalin gleamark; do
  grep -qx "Icon=$programme" "$prefixe/share/applications/$programme.desktop" ||
    echec "$programme.desktop names no icon"
  [ -f "$prefixe/share/icons/hicolor/scalable/apps/$programme.svg" ] ||
    echec "$programme's icon not installed"
done

# Nothing was written outside the prefix.
[ ! -e "$tmp/donnees" ] && [ ! -e "$tmp/config" ] || echec "files written outside the prefix"

if [ "$echecs" -eq 0 ]; then echo "install: all checks passed"; fi
[ "$echecs" -eq 0 ]
