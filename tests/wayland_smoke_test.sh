#!/usr/bin/env bash
# Usage: wayland_smoke_test.sh APP [weston|mutter]
# Starts the program on a real Wayland compositor and checks, from the client
# side of the protocol, what it asks of the compositor: a native xdg-shell
# window with the title, the app id and a fixed 800x540 size, which then
# shows content and stays up.
# - weston (the default) runs headless.
# - mutter, GNOME's compositor, runs in a D-Bus session of its own, with a
#   1024x768 output: nested in a virtual X display where it can, headless
#   where it cannot (gnome_rig.sh). There the test also looks at the screen
#   as a GNOME user sees it (saving it as mutter-screen.png in the working
#   folder) and clicks 庄 with the pointer, which mutter hands to the
#   program as Wayland input: a red bead must appear at the top left of the
#   first road.
set -euo pipefail
app=$1
compositor=${2:-weston}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=gnome_rig.sh
source "$here/gnome_rig.sh"
title='Quorvane（三路版） - VANTOLIX'
app_id='com.vantolix.Quorvane'

case "$compositor" in
  weston | mutter) ;;
  *) echo "usage: wayland_smoke_test.sh APP [weston|mutter]" >&2; exit 2 ;;
esac
if [[ "$compositor" == mutter && "${3:-}" != --inside ]]; then
  rig_enter "$0" "$app" mutter
fi

fail() { echo "FAIL: $*"; exit 1; }

export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
# A private runtime folder: the socket, its lock and the logs live and die here.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wayland.XXXXXX")
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket="quorvane-$$-$RANDOM"
compositor_log="$runtime/$compositor.log"
client_log="$runtime/client.log"
compositor_pid=""
pid=""

stop() { # PID: ends the process, waiting a bounded time before killing it
  kill -0 "$1" 2>/dev/null || return 0
  kill -TERM "$1" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1" 2>/dev/null || true
  fi
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [[ -n "$pid" ]] && stop "$pid"
  [[ -n "$compositor_pid" ]] && stop "$compositor_pid"
  rig_stop
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

show_compositor_log() {
  if [[ "$compositor" == mutter ]]; then
    rig_show_logs
    return
  fi
  echo "--- $compositor log:"
  cat "$compositor_log" 2>/dev/null || true
}

# The compositor's output goes to its log, so that the helper clients it
# starts (weston's desktop shell and on-screen keyboard) do not keep the
# caller's pipes open.
if [[ "$compositor" == weston ]]; then
  weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
    --no-config --idle-time=0 --log="$compositor_log" >>"$compositor_log" 2>&1 </dev/null &
  compositor_pid=$!
  for _ in $(seq 100); do
    [[ -S "$runtime/$socket" ]] && break
    kill -0 "$compositor_pid" 2>/dev/null || { show_compositor_log; fail "$compositor ended before it made its socket"; }
    sleep 0.1
  done
  [[ -S "$runtime/$socket" ]] || { show_compositor_log; fail "$compositor made no socket $runtime/$socket in 10 s"; }
else
  # An output large enough for the whole window with its title bar.
  rig_start 1024x768 "$socket"
  compositor_pid=$rig_compositor_pid
fi

# Pin the platform and the window's surroundings, so that only the program decides
# its window: Qt's xdg-shell integration with its own title bar, at scale 1.
unset QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$app" 2>"$client_log" </dev/null &
pid=$!

# What the program asked of the compositor (wayland_requests.awk).
report() {
  awk -f "$here/wayland_requests.awk" "$client_log"
}

declare -A seen
read_report() {
  seen=()
  local key value
  while IFS='=' read -r key value; do
    seen[$key]=$value
  done < <(report)
}

show_client_log() {
  echo "--- what the program printed, besides the protocol:"
  grep -v '^\[' "$client_log" || true
  echo "--- its window requests:"
  grep -E ' -> (xdg_|wl_surface@[0-9]+\.(attach|commit))' "$client_log" | tail -n 40 || true
}

# Up when a buffer has been committed to the window's surface.
for _ in $(seq 200); do
  read_report
  [[ -n "${seen[buffer]:-}" ]] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    show_client_log
    show_compositor_log
    fail "the program ended (status $status) before its window showed"
  fi
  kill -0 "$compositor_pid" 2>/dev/null || { show_compositor_log; fail "$compositor ended"; }
  sleep 0.1
done
if [[ -z "${seen[buffer]:-}" ]]; then
  show_client_log
  show_compositor_log
  fail "no window content was committed in 20 s"
fi

sleep 1.5
kill -0 "$pid" 2>/dev/null || { show_client_log; fail "the program ended by itself"; }
read_report

problems=0
check() { # DESCRIPTION CONDITION...: reports the description when the condition does not hold
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what"
    problems=$((problems + 1))
  fi
}
at_least() { # "WxH" MIN_W MIN_H
  [[ "$1" =~ ^([0-9]+)x([0-9]+)$ ]] && ((BASH_REMATCH[1] >= $2 && BASH_REMATCH[2] >= $3))
}

check "protocol error: ${seen[error]:-}" test -z "${seen[error]:-}"
check "no native Wayland connection (xdg_wm_base never bound)" test "${seen[native]:-}" = yes
check "no xdg_toplevel was made" test -n "${seen[toplevel]:-}"
check "title: ${seen[title]:-none}" test "${seen[title]:-}" = "\"$title\""
check "app id: ${seen[app_id]:-none}" test "${seen[app_id]:-}" = "\"$app_id\""
# A fixed size: both limits the same. xdg-shell counts them in the window's
# geometry, which here is the content with Qt's own title bar and frame
# around it; Qt 6.4 gives the content's 800x540 instead, Qt 6.8 the whole
# window's size, once it knows its frame. Either way the content is 800x540:
# as the opaque region says, where Qt marks one (Qt 6.4), and as the look at
# the screen below checks on mutter.
fixed_limits() { [[ -n "${seen[min]:-}" && "${seen[min]}" == "${seen[max]:-}" ]]; }
check "size limits: minimum ${seen[min]:-none}, maximum ${seen[max]:-none}" fixed_limits
geometry_size=$(sed -n 's/^[0-9-]*, [0-9-]*, \([0-9]*\), \([0-9]*\)$/\1, \2/p' <<<"${seen[geometry]:-}")
if [[ "${seen[min]:-}" != "800, 540" ]]; then
  check "size limits ${seen[min]:-none}: neither the content's 800x540 nor the window's geometry" \
    test "${seen[min]:-}" = "$geometry_size"
  check "window geometry ${seen[geometry]:-none}: no room for 800x540 of content and a title bar" \
    at_least "${geometry_size/, /x}" 800 541
fi
# mutter counts the limits that Qt 6.4 gives for the content alone against
# the whole window, title bar included, and configures it 800x540; Qt then
# marks a smaller region opaque while it still draws 800x540 of content.
if [[ "$compositor" == weston && -n "${seen[opaque]:-}" ]]; then
  check "opaque (content) region: ${seen[opaque]}" \
    grep -qE '^[0-9]+, [0-9]+, 800, 540$' <<<"${seen[opaque]}"
fi
check "committed buffer: ${seen[buffer]:-none}" at_least "${seen[buffer]:-}" 800 540

if ((problems > 0)); then
  show_client_log
  exit 1
fi

echo "${seen[toplevel]} on $compositor: \"$title\", $app_id, fixed 800x540," \
  "content ${seen[opaque]}, buffer ${seen[buffer]}, geometry ${seen[geometry]:-unset}"

if [[ "$compositor" == mutter ]]; then
  # What a GNOME user sees: mutter's output, with the window and Qt's own
  # title bar in it.
  shot=$runtime/screen.png
  look() { rig_look "$shot"; }
  # The box of the window's own grey (its frame and background); the content
  # lies within it where the opaque region says.
  window_box() {
    convert "$shot" -fill black +opaque '#efefef' -fill white -opaque '#efefef' \
      -bordercolor black -border 1 -format '%@' info:
  }
  # Red (the banker's bead) within the content: how many pixels, and how far
  # right and down they reach from the content's top left.
  red_pixels() {
    convert "$shot" -crop "800x540+$1+$2" +repage txt:- |
      awk -F'[,: ]+' '/#FF0000/ {n++; if ($1 > x) x = $1; if ($2 > y) y = $2}
        END {printf "%d %d %d\n", n, x, y}'
  }
  box=""
  for _ in $(seq 100); do
    look
    box=$(window_box)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && ((BASH_REMATCH[1] >= 800)) && break
    sleep 0.1
  done
  cp "$shot" mutter-screen.png
  # The window on the screen is the whole committed buffer: 800x540 of
  # content in Qt's frame, whose sides and bottom are equally wide and whose
  # top holds the title bar.
  [[ "$box" == "${seen[buffer]}"+* ]] || fail "the window on the screen is $box, not the buffer ${seen[buffer]}"
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
  side=$(((BASH_REMATCH[1] - 800) / 2))
  left=$((BASH_REMATCH[3] - 1 + side))
  top=$((BASH_REMATCH[4] - 1 + BASH_REMATCH[2] - 540 - side))
  read -r before _ _ <<<"$(red_pixels "$left" "$top")"
  ((before == 0)) || fail "$before red pixels before any hand"
  # 庄 is the first button, at the content's top left.
  rig_move $((left + 40)) $((top + 18))
  rig_click
  after=0
  for _ in $(seq 100); do
    look
    read -r after right bottom <<<"$(red_pixels "$left" "$top")"
    ((after > 0)) && break
    sleep 0.1
  done
  cp "$shot" mutter-screen.png
  ((after > 0)) || fail "no red bead after a click on 庄 (screen in $PWD/mutter-screen.png)"
  ((right <= 40 && bottom <= 100)) || fail "red reaches ($right, $bottom), beyond the first road's top left"
  echo "on the screen: the window at ${box}, content at ($left, $top); a click on 庄 drew" \
    "$after red pixels up to ($right, $bottom) (screen in $PWD/mutter-screen.png)"
fi

stop "$pid"
pid=""
