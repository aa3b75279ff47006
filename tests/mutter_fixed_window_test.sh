#!/usr/bin/env bash
# Usage: mutter_fixed_window_test.sh APP DECORATION
# On GNOME's compositor, mutter, with an output larger than the window
# (nested in a virtual X display where it can, headless where it cannot:
# gnome_rig.sh), a user asks for the window to fill the screen the ways Qt's
# own title bar offers: a click on its maximize button, then a double-click
# on the title. After each the window must stand as before, at its size and
# in its place, and the maximize button must look as before (not as a
# restore button). What the user sees is read from screenshots of mutter's
# output; the clicks are pointer clicks, which mutter hands to the program
# as Wayland input. The screens before and after are kept in the working
# folder as mutter-DECORATION-*.png.
# DECORATION names Qt's title bar: "bradient", Qt's default, or "adwaita", the
# GNOME-style one that newer Qt ships. The latter draws the buttons that the
# desktop portal's settings list, so a stand-in portal (portal_settings.py)
# lists minimize, maximize and close.
set -euo pipefail
app=$1
decoration=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=gnome_rig.sh
source "$here/gnome_rig.sh"

if [[ "${3:-}" != --inside ]]; then
  rig_enter "$0" "$app" "$decoration"
fi

fail() { echo "FAIL: $*"; exit 1; }

export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-fixed.XXXXXX")
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket="quorvane-$$-$RANDOM"
# shellcheck source=background_processes.sh
source "$here/background_processes.sh"

# mutter's output, 1200x900, is larger than the window in both directions, so
# that a window that grew would show it.
rig_start 1200x900 "$socket"
pids+=("${rig_pids[@]}")

if [[ "$decoration" == adwaita ]]; then
  /usr/bin/python3 "$here/portal_settings.py" "appmenu:minimize,maximize,close" \
    >"$runtime/portal.out" 2>&1 </dev/null &
  pids+=($!)
  for _ in $(seq 100); do
    [[ "$(cat "$runtime/portal.out")" == ready* ]] && break
    sleep 0.1
  done
  [[ "$(cat "$runtime/portal.out")" == ready* ]] || fail "the stand-in portal: $(cat "$runtime/portal.out")"
fi

unset QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DISABLE_WINDOWDECORATION XDG_CURRENT_DESKTOP
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
# The program's protocol messages go to its log too, so that a failure can
# show what the window asked of mutter and what mutter told it.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_WAYLAND_DECORATION=$decoration \
  WAYLAND_DEBUG=client "$app" >"$runtime/client.log" 2>&1 </dev/null &
app_pid=$!
pids+=("$app_pid")
show_client() {
  echo "--- what the program printed, besides the protocol:"
  grep -v '^\[' "$runtime/client.log" || true
  echo "--- the window's states, as mutter told them and the window asked for them,"
  echo "    with the window's answers and the frames it sent:"
  grep -E 'xdg_toplevel[@#][0-9]+\.(configure|(un)?set_(maximized|fullscreen))\(|xdg_surface[@#][0-9]+\.(ack_configure|set_window_geometry)\(|wl_surface[@#][0-9]+\.(attach|commit)\(' \
    "$runtime/client.log" | tail -n 60 || true
}

# Screens are read as PPM, which is quick to write and read; those kept are PNG.
shot=$runtime/screen.ppm
look() { rig_look "$shot"; }
# The box of the window's own grey, its background, as WxH+X+Y: with Qt's
# default title bar the whole window, frame included; with the GNOME-style
# one, which draws its frame white, the 800x540 inside it. The opening drops
# stray pixels of that grey in the edges of the title bar's round buttons;
# the border keeps a box at the screen's edge measurable, and moves the box
# by one pixel.
grey_box() {
  local box
  box=$(convert "$shot" -fill black +opaque '#efefef' -fill white -opaque '#efefef' \
    -morphology Open Square:2 -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
  [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || { echo "none"; return; }
  echo "${BASH_REMATCH[1]}x${BASH_REMATCH[2]}+$((BASH_REMATCH[3] - 1))+$((BASH_REMATCH[4] - 1))"
}

# Up once the box has stood still over three looks.
box="" still=0
for _ in $(seq 200); do
  look
  now=$(grey_box)
  if [[ "$now" == "$box" && "$now" =~ ^([0-9]+)x([0-9]+)\+ ]] && ((BASH_REMATCH[1] >= 800)); then
    still=$((still + 1))
    ((still >= 3)) && break
  else
    still=0
  fi
  box=$now
  kill -0 "$app_pid" 2>/dev/null || { show_client; fail "the program ended"; }
  sleep 0.2
done
((still >= 3)) || { show_client; fail "no window stood still on the screen (last seen: $box)"; }
[[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}

# The title bar: with Qt's default one, the top of the box, as high as the
# frame is above the content less what it is at the sides; with the
# GNOME-style one, the 38 pixels just above the content.
if [[ "$decoration" == adwaita ]]; then
  bar="$width"x38+$x+$((y - 38))
else
  side=$(((width - 800) / 2))
  bar=$((width - 2 * side))x$((height - 540 - 2 * side))+$((x + side))+$((y + side))
fi
[[ "$bar" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
bar_w=${BASH_REMATCH[1]} bar_h=${BASH_REMATCH[2]} bar_x=${BASH_REMATCH[3]} bar_y=${BASH_REMATCH[4]}
title_y=$((bar_y + bar_h / 2))
# An empty place in the title bar, left of the centred title.
free_x=$((bar_x + bar_w / 8))
content=($((x + width / 2)) $((y + height / 2)))

# The title bar's buttons: runs of columns in the middle of its right half
# where its pixels differ from its own background, its most common colour;
# as boxes WxH+X+Y, from left to right.
buttons() {
  local left=$((bar_x + bar_w / 2)) top=$((bar_y + bar_h / 4))
  convert "$shot" -crop "$((bar_w / 2 - 2))x$((bar_h / 2))+$left+$top" +repage -depth 8 txt:- |
    awk -F'[,: ]+' -v ox="$left" -v oy="$top" '
      NR == 1 { next }
      { colour = $0; sub(/.*#/, "", colour); sub(/ .*/, "", colour)
        n++; xs[n] = $1; ys[n] = $2; cs[n] = colour; count[colour]++
        if ($1 > last) last = $1 }
      END {
        for (c in count) if (count[c] > most) { most = count[c]; background = c }
        for (i = 1; i <= n; i++) {
          if (cs[i] == background) continue
          x = xs[i]; used[x] = 1
          if (!(x in high) || ys[i] < high[x]) high[x] = ys[i]
          if (ys[i] > low[x]) low[x] = ys[i]
        }
        start = -1
        for (x = 0; x <= last + 4; x++) {
          if (x in used) {
            if (start < 0) { start = x; t = high[x]; b = low[x] }
            if (high[x] < t) t = high[x]
            if (low[x] > b) b = low[x]
            gap = 0; end = x
          } else if (start >= 0 && ++gap >= 4) {
            printf "%dx%d+%d+%d\n", end - start + 1, b - t + 1, ox + start, oy + t
            start = -1
          }
        }
      }'
}

# The pointer rests on the content, off the title bar's buttons, whenever
# the screen is read, so that no button shows itself hovered.
rig_move "${content[@]}"
# One click on the title first, so that the window is active and its title
# bar drawn as such in every look that follows.
rig_move "$free_x" "$title_y"
rig_click
sleep 0.7
rig_move "${content[@]}"
sleep 0.5
look
convert "$shot" "mutter-$decoration-before.png"
[[ "$(grey_box)" == "$box" ]] || fail "the window moved on a click on its title: $(grey_box), was $box"
mapfile -t found < <(buttons)
((${#found[@]} >= 3)) || fail "the title bar shows ${#found[@]} buttons (${found[*]}), not minimize, maximize and close"
# From the right: close, maximize, minimize.
maximize=${found[${#found[@]} - 2]}
[[ "$maximize" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
maximize_at=($((BASH_REMATCH[3] + BASH_REMATCH[1] / 2)) $((BASH_REMATCH[4] + BASH_REMATCH[2] / 2)))
# The button's look, a few pixels around what it draws.
button_area=$((BASH_REMATCH[1] + 6))x$((BASH_REMATCH[2] + 6))+$((BASH_REMATCH[3] - 3))+$((BASH_REMATCH[4] - 3))
convert "$shot" -crop "$button_area" +repage "$runtime/button-before.png"

# After an action: the screen once the window has stood still over three looks,
# at least two seconds after the action, by which time mutter has long
# answered a request.
settle() {
  local last="" same=0
  sleep 2
  for _ in $(seq 40); do
    look
    now=$(grey_box)
    if [[ "$now" == "$last" ]]; then
      same=$((same + 1))
      ((same >= 3)) && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.2
  done
}

check_after() { # WHAT SHOT_NAME
  settle
  convert "$shot" "$2"
  kill -0 "$app_pid" 2>/dev/null || { show_client; fail "the program ended after $1"; }
  local now
  now=$(grey_box)
  if [[ "$now" != "$box" ]]; then
    show_client
    # Whether the window comes back later, or stays.
    local waited
    for waited in $(seq 20); do
      sleep 0.5
      look
      [[ "$(grey_box)" == "$box" ]] && break
    done
    echo "half a second at a time, $waited looks later the window is at $(grey_box)"
    fail "after $1 the window is at $now, not $box as before (screen in $2)"
  fi
  convert "$shot" -crop "$button_area" +repage "$runtime/button-after.png"
  compare -metric AE "$runtime/button-before.png" "$runtime/button-after.png" null: \
    2>"$runtime/differ" ||
    { show_client; fail "after $1 the maximize button looks different ($(cat "$runtime/differ") pixels; screen in $2)"; }
  echo "after $1: the window at $now as before, its maximize button unchanged"
}

echo "the window at $box (its grey), $decoration title bar at $bar, maximize button at $maximize"
rig_move "${maximize_at[@]}"
rig_click
rig_move "${content[@]}"
check_after "a click on the maximize button" "$PWD/mutter-$decoration-maximize-button.png"
rig_move "$free_x" "$title_y"
rig_double_click
rig_move "${content[@]}"
check_after "a double-click on the title" "$PWD/mutter-$decoration-double-click.png"
