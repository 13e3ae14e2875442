#!/usr/bin/env bash
# Runs a command under a private X server (Xvfb, 1920 x 1080) with a window
# manager (openbox), the way the programs run on a desktop: window stacking
# and keyboard focus are the window manager's. Both come with
# scripts/setup --tests; a missing one fails the test.
set -uo pipefail

for outil in Xvfb openbox xprop; do
  if ! command -v "$outil" >/dev/null; then
    echo "$outil is missing (scripts/setup --tests installs it)" >&2
    exit 1
  fi
done

dossier=$(mktemp -d)
pids=()
fin() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dossier"
}
trap fin EXIT

# The server writes the display number it took once it is ready.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dossier/display" \
  >"$dossier/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -s "$dossier/display" ] && break
  sleep 0.05
done
if ! [ -s "$dossier/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dossier/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dossier/display")"

openbox --sm-disable >"$dossier/openbox.log" 2>&1 &
pids+=($!)
# The window manager is there once it names itself on the root window.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "openbox did not start:" >&2
  cat "$dossier/openbox.log" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb "$@"
