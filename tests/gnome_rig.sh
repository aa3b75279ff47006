# shellcheck shell=bash
# Sourced by the tests that run the program on GNOME's compositor, mutter,
# and look at the screen and click on it as a user would. mutter runs the
# way the installed one can:
# - nested: where it has a nested mode (`mutter --help` lists --nested, as
#   mutter 43 and 48 do), as a window on the test's virtual X display
#   (scripts/with-xvfb); the screen is read there with ImageMagick's import
#   and the pointer driven with xdotool;
# - headless: where it has none (mutter 50), with a virtual monitor of the
#   output's size; pictures and pointer input go through mutter's own
#   screen-cast and remote-desktop D-Bus interfaces (mutter_screen.py), which
#   need PipeWire and WirePlumber in the same D-Bus session and runtime folder.
# QUORVANE_GNOME_RIG=nested or headless makes the choice instead, to try the
# headless rig where mutter has both.
#
#   rig_enter SCRIPT ARGUMENT...  runs SCRIPT again with its arguments and
#                                 --inside, in a D-Bus session of its own,
#                                 within a virtual X display for the nested rig
#   rig_start WxH SOCKET          (inside) starts mutter with an output of
#                                 that size, its Wayland socket SOCKET in
#                                 $XDG_RUNTIME_DIR (a private folder, which
#                                 also takes the logs), and returns once it
#                                 can be looked at; source this file while
#                                 DISPLAY is still the virtual X display
#   rig_look FILE                 writes the screen, as PPM or PNG (by the
#                                 name's ending)
#   rig_move X Y, rig_click, rig_double_click
#                                 the pointer, in the output's pixels
#   rig_show_logs                 prints what the servers said
#   rig_stop                      ends what rig_start started, by process id
# rig_compositor_pid is mutter's process id. A step that fails prints
# "FAIL: ..." with the servers' logs and exits the test. The steps talk to
# mutter_screen.py through a coprocess, whose pipes only the test's own shell
# holds: call them there, not within $(...) or a pipeline.

rig_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rig_display=${DISPLAY:-}
rig_pids=()
rig_compositor_pid=""
rig_kind=""

# nested or headless: what this mutter offers.
rig_choose() {
  if [[ -n "${QUORVANE_GNOME_RIG:-}" ]]; then
    echo "$QUORVANE_GNOME_RIG"
    return
  fi
  local help
  help=$(mutter --help 2>&1) || true
  if grep -qE '^[[:space:]]*--nested([[:space:]]|$)' <<<"$help"; then
    echo nested
  else
    echo headless
  fi
}

rig_fail() {
  echo "FAIL: $*"
  rig_show_logs
  rig_stop
  exit 1
}

rig_enter() { # SCRIPT ARGUMENT...
  QUORVANE_GNOME_RIG=$(rig_choose)
  export QUORVANE_GNOME_RIG
  case "$QUORVANE_GNOME_RIG" in
    nested)
      # Larger than any output the tests ask for.
      exec bash "$rig_here/../scripts/with-xvfb" --screen 1280x1024x24 \
        dbus-run-session -- bash "$@" --inside ;;
    headless) exec dbus-run-session -- bash "$@" --inside ;;
    *) echo "QUORVANE_GNOME_RIG is nested or headless, not $QUORVANE_GNOME_RIG" >&2; exit 2 ;;
  esac
}

rig_wait_for_socket() { # PATH PID NAME
  for _ in $(seq 100); do
    [[ -S "$1" ]] && return 0
    kill -0 "$2" 2>/dev/null || rig_fail "$3 ended before it made its socket"
    sleep 0.1
  done
  rig_fail "$3 made no socket $1 in 10 s"
}

rig_start() { # WxH SOCKET
  local size=$1 socket=$2 line=""
  rig_dir=$XDG_RUNTIME_DIR
  rig_kind=$(rig_choose)
  if [[ "$rig_kind" == nested ]]; then
    # Its output is an X window at the top left of the virtual display.
    DISPLAY=$rig_display MUTTER_DEBUG_DUMMY_MODE_SPECS=$size \
      mutter --nested --wayland --no-x11 --wayland-display "$socket" \
      >>"$rig_dir/mutter.log" 2>&1 </dev/null &
    rig_compositor_pid=$!
    rig_pids+=("$rig_compositor_pid")
    rig_wait_for_socket "$rig_dir/$socket" "$rig_compositor_pid" mutter
    return
  fi
  # PipeWire and WirePlumber of their own, with their socket and state in the
  # runtime folder.
  unset PIPEWIRE_RUNTIME_DIR PIPEWIRE_REMOTE
  XDG_STATE_HOME=$rig_dir/state pipewire >>"$rig_dir/pipewire.log" 2>&1 </dev/null &
  rig_pids+=($!)
  rig_wait_for_socket "$rig_dir/pipewire-0" "$!" pipewire
  XDG_STATE_HOME=$rig_dir/state wireplumber >>"$rig_dir/wireplumber.log" 2>&1 </dev/null &
  rig_pids+=($!)
  mutter --headless --wayland --no-x11 --virtual-monitor "$size" --wayland-display "$socket" \
    >>"$rig_dir/mutter.log" 2>&1 </dev/null &
  rig_compositor_pid=$!
  rig_pids+=("$rig_compositor_pid")
  rig_wait_for_socket "$rig_dir/$socket" "$rig_compositor_pid" mutter
  # It waits for mutter's names on the bus, and says "ready" once the first
  # picture has come through PipeWire.
  coproc MUTTER_SCREEN {
    exec /usr/bin/python3 "$rig_here/mutter_screen.py" 2>>"$rig_dir/mutter-screen.log"
  }
  rig_screen_pid=$MUTTER_SCREEN_PID
  rig_pids+=("$rig_screen_pid")
  rig_to_screen=${MUTTER_SCREEN[1]} rig_from_screen=${MUTTER_SCREEN[0]}
  read -r -t 60 -u "$rig_from_screen" line || true
  [[ "$line" == ready ]] || rig_fail "mutter_screen.py got no picture of mutter's screen in 60 s"
}

rig_screen() { # COMMAND...: one command to mutter_screen.py, which must answer ok
  local answer=""
  kill -0 "$rig_screen_pid" 2>/dev/null || rig_fail "mutter_screen.py has ended"
  echo "$*" >&"$rig_to_screen"
  read -r -t 30 -u "$rig_from_screen" answer || true
  [[ "$answer" == ok ]] || rig_fail "mutter_screen.py, asked to $*: ${answer:-no answer in 30 s}"
}

rig_look() { # FILE
  if [[ "$rig_kind" == nested ]]; then
    import -display "$rig_display" -window root "$1"
  else
    rig_screen shot "$1"
  fi
}

rig_move() { # X Y
  if [[ "$rig_kind" == nested ]]; then
    DISPLAY=$rig_display xdotool mousemove "$1" "$2"
  else
    rig_screen move "$1" "$2"
  fi
}

rig_click() {
  if [[ "$rig_kind" == nested ]]; then
    DISPLAY=$rig_display xdotool click 1
  else
    rig_screen click
  fi
}

rig_double_click() {
  if [[ "$rig_kind" == nested ]]; then
    DISPLAY=$rig_display xdotool click --repeat 2 --delay 150 1
  else
    rig_screen double-click
  fi
}

rig_show_logs() {
  local log
  for log in mutter pipewire wireplumber mutter-screen; do
    [[ -s "${rig_dir:-}/$log.log" ]] || continue
    echo "--- $log log:"
    cat "$rig_dir/$log.log"
  done
}

rig_stop() {
  local p
  for p in "${rig_pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  for p in "${rig_pids[@]}"; do
    wait "$p" 2>/dev/null || true
  done
  rig_pids=()
}
