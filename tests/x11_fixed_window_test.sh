#!/usr/bin/env bash
# Usage: x11_fixed_window_test.sh APP
# On a virtual X display under a window manager that grants such requests,
# fluxbox, another program asks for the window to be maximized and then to
# fill the screen, the way pagers and task bars do: a _NET_WM_STATE request
# to the window manager (sent by wmctrl). After each the window must stand
# as before, at its size and in its place, and in no such state.
set -euo pipefail
app=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ "${2:-}" != --inside ]]; then
  exec bash "$here/../scripts/with-xvfb" --screen 1280x1024x24 bash "$0" "$app" --inside
fi

fail() { echo "FAIL: $*"; exit 1; }

export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-x11-fixed.XXXXXX")
# shellcheck source=background_processes.sh
source "$here/background_processes.sh"

# fluxbox writes its settings into a home of its own here.
mkdir "$runtime/home"
HOME=$runtime/home fluxbox >"$runtime/fluxbox.log" 2>&1 </dev/null &
pids+=($!)
for _ in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || { cat "$runtime/fluxbox.log"; fail "no window manager came up in 10 s"; }

XDG_RUNTIME_DIR=$runtime "$app" >"$runtime/client.log" 2>&1 </dev/null &
app_pid=$!
pids+=("$app_pid")
window=""
for _ in $(seq 300); do
  tree=$(xwininfo -root -tree)
  window=$(awk '/"Quorvane/ {print $1; exit}' <<<"$tree")
  [[ -n "$window" ]] && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$runtime/client.log"; fail "the program ended"; }
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window appeared"

# Where the window stands and how large it is, and the states that the
# window manager gives it.
place() {
  local info
  info=$(xwininfo -id "$window")
  awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {printf "%sx%s+%s+%s\n", w, h, x, y}' <<<"$info"
}
states() {
  local said
  said=$(xprop -id "$window" _NET_WM_STATE)
  grep -oE '_NET_WM_STATE_(MAXIMIZED_VERT|MAXIMIZED_HORZ|FULLSCREEN)' <<<"$said" || true
}
# The place once it has not changed for a second.
steady_place() {
  local last="" now same=0
  for _ in $(seq 100); do
    now="$(place) $(states | tr '\n' ' ')"
    if [[ "$now" == "$last" ]]; then
      same=$((same + 1))
      ((same >= 10)) && break
    else
      same=0
    fi
    last=$now
    sleep 0.1
  done
  place
}

before=$(steady_place)
[[ "$before" == 800x540+* ]] || fail "the window starts at $before, not 800x540"
echo "window $window at $before under $(wmctrl -m | awk '/^Name:/ {print $2}')"
for request in maximized_vert,maximized_horz fullscreen; do
  wmctrl -i -r "$window" -b "add,$request"
  sleep 1
  after=$(steady_place)
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a request for $request"
  left=$(states | tr '\n' ' ')
  [[ "$after" == "$before" ]] || fail "after a request for $request the window is at $after, not $before"
  [[ -z "$left" ]] || fail "after a request for $request the window is still in the state $left"
  echo "after a request for $request: at $after as before, in no such state"
done
