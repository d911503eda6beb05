#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY under a real window manager (openbox)
# with a tray panel (trayer) at the bottom of the screen, as a user's desktop has
# them; both end with the command, whose exit status is this script's.
#   under_wm.sh COMMAND [ARGUMENTS...]
set -u

config=$(mktemp -d)
trap 'kill "${tray:-}" "${wm:-}" 2>/dev/null; wait 2>/dev/null; rm -rf "$config"' EXIT

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# openbox keeps its session and cache files under the home folder: a folder of its
# own, so that runs leave nothing behind and never share state. The window manager
# names itself on the root window once it manages the screen; on a loaded machine it
# may find the new server not yet answering, and is started again then.
for _ in 1 2 3; do
  XDG_CACHE_HOME=$config XDG_CONFIG_HOME=$config openbox --sm-disable >>"$config/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 150); do
    wm_running && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  wm_running && break
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  sleep 1
done
if ! wm_running; then
  echo "under_wm.sh: openbox did not start" >&2
  cat "$config/openbox.log" >&2
  exit 1
fi

trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true \
  >"$config/trayer.log" 2>&1 &
tray=$!

# The panel's window is there once it is up (it owns the tray selection then).
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '("trayer" "Trayer")' && break
  sleep 0.1
done

"$@"
