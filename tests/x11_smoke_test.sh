#!/usr/bin/env bash
# Starts the program on a real X server (Xvfb) and checks the window that the
# window manager would see: its title, its size and its fixed size hints.
set -euo pipefail
app=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
title='Quorvane（三路版） - VANTOLIX'

if [[ "${2:-}" != --inside ]]; then
  exec bash "$here/../scripts/with-xvfb" bash "$0" "$app" --inside
fi

export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
fail() { echo "FAIL: $*"; exit 1; }
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true' EXIT

# Starts the program with the given command (env settings and arguments) and
# sets $window to its window once that appears.
start_program() {
  "$@" &
  pid=$!
  window=""
  for _ in $(seq 300); do
    tree=$(xwininfo -root -tree)
    window=$(awk '/"Quorvane/ {print $1; exit}' <<<"$tree")
    [[ -n "$window" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$window" ]] || fail "no window appeared for: $*"
}

stop_program() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

start_program "$app" --unknown-argument
name=$(xprop -id "$window" _NET_WM_NAME)
[[ "$name" == *"= \"$title\""* ]] || fail "title: $name"
info=$(xwininfo -id "$window")
grep -q 'Width: 800$' <<<"$info" || fail "width: $(grep Width <<<"$info")"
grep -q 'Height: 540$' <<<"$info" || fail "height: $(grep Height <<<"$info")"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 800 by 540' <<<"$hints" || fail "minimum size hint: $hints"
grep -q 'maximum size: 800 by 540' <<<"$hints" || fail "maximum size hint: $hints"
# The Motif hints that window managers read for the title bar's buttons and
# the window's functions: minimize and close, but nothing to maximize.
motif=$(xprop -id "$window" _MOTIF_WM_HINTS)
if [[ "$motif" =~ =\ (0x[0-9a-f]+|[0-9]+),\ (0x[0-9a-f]+|[0-9]+),\ (0x[0-9a-f]+|[0-9]+) ]]; then
  functions=$((BASH_REMATCH[2])) decorations=$((BASH_REMATCH[3]))
  # Functions: minimize 0x8, maximize 0x10, close 0x20; decorations:
  # minimize 0x20, maximize 0x40.
  ((functions & 0x10)) && fail "the Motif hints offer to maximize: $motif"
  ((decorations & 0x40)) && fail "the Motif hints ask for a maximize button: $motif"
  ((functions & 0x8 && functions & 0x20 && decorations & 0x20)) ||
    fail "the Motif hints lack minimize or close: $motif"
else
  fail "no Motif hints: $motif"
fi
# The icon that title bars, task bars and window switchers show, in the
# sizes they pick from. The window sets it just after its first frame.
for _ in $(seq 50); do
  icon=$(xprop -id "$window" _NET_WM_ICON)
  [[ "$icon" == *"Icon ("* ]] && break
  sleep 0.1
done
for size in 16 32 48 128; do
  grep -q "Icon ($size x $size)" <<<"$icon" || fail "_NET_WM_ICON has no ${size}x${size} icon: ${icon:0:200}"
done
sleep 0.5
stop_program
echo "window $window: \"$title\", 800x540, fixed, no maximize ($motif), with its icon"

# Qt's -display option names the X server, with DISPLAY unset.
start_program env -u DISPLAY "$app" -display "$DISPLAY"
stop_program
echo "window $window: opened on the display named by -display $DISPLAY"

# Where Wayland is named but gone (a stale WAYLAND_DISPLAY, as inside tmux or
# ssh), or comes first in the platform list, the window opens on X11 and
# start-up says nothing.
runtime=$(mktemp -d)
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$runtime"' EXIT
for setting in "WAYLAND_DISPLAY=gone" "QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=gone"; do
  # shellcheck disable=SC2086 # the setting is to be split into words
  start_program env XDG_RUNTIME_DIR="$runtime" $setting "$app" 2>"$runtime/said"
  stop_program
  [[ ! -s "$runtime/said" ]] || fail "with $setting, start-up said: $(cat "$runtime/said")"
  echo "window $window: opened on X11 with $setting, and nothing said"
done


# Where the X server answers but Qt cannot load its X platform, because a
# library that the plugin needs cannot be loaded, the one line names the
# platform and the library, not the display; asked for with
# QT_DEBUG_PLUGINS, Qt's own account comes before it.
printf 'not a library\n' >"$runtime/libxcb-icccm.so.4"
for debug in 0 1; do
  status=0
  QT_DEBUG_PLUGINS=$debug LD_LIBRARY_PATH="$runtime" "$app" 2>"$runtime/said" || status=$?
  ((status == 1)) || fail "with an unloadable library (QT_DEBUG_PLUGINS=$debug), exit status $status"
  mapfile -t said <"$runtime/said"
  last=${said[-1]:-}
  [[ "$last" == 'quorvane: the Qt platform "xcb" cannot be loaded ('*libxcb-icccm.so.4*')' ]] ||
    fail "with an unloadable library (QT_DEBUG_PLUGINS=$debug), the last line: $last"
  if ((debug == 0)); then
    ((${#said[@]} == 1)) || fail "with an unloadable library, more than one line: $(cat "$runtime/said")"
  else
    ((${#said[@]} > 1)) || fail "with QT_DEBUG_PLUGINS=1, Qt's own messages are missing"
  fi
done
echo "with an unloadable library on a live display: $last"
