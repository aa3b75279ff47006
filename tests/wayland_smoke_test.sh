#!/usr/bin/env bash
# Starts the program on a real Wayland compositor (weston, headless) and checks,
# from the client side of the protocol, what it asks of the compositor: a native
# xdg-shell window with the title, the app id and a fixed 800x540 size, which
# then shows content and stays up. Exits 77 (skipped) where weston or Qt's
# Wayland platform plugin is missing.
set -euo pipefail
app=$1
title='Quorvane（三路版） - VANTOLIX'
app_id='com.vantolix.Quorvane'

if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed"
  exit 77
fi

fail() { echo "FAIL: $*"; exit 1; }

export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET
# A private runtime folder: the socket, its lock and the logs live and die here.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wayland.XXXXXX")
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket="quorvane-$$-$RANDOM"
weston_log="$runtime/weston.log"
client_log="$runtime/client.log"
weston_pid=""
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
  [[ -n "$weston_pid" ]] && stop "$weston_pid"
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

show_weston_log() {
  echo "--- weston log:"
  cat "$weston_log" 2>/dev/null || true
}

# weston's output goes to its log, so that the helper clients it starts (the
# desktop shell, the on-screen keyboard) do not keep the caller's pipes open.
weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
  --no-config --idle-time=0 --log="$weston_log" >>"$weston_log" 2>&1 </dev/null &
weston_pid=$!

for _ in $(seq 100); do
  [[ -S "$runtime/$socket" ]] && break
  kill -0 "$weston_pid" 2>/dev/null || { show_weston_log; fail "weston ended before it made its socket"; }
  sleep 0.1
done
[[ -S "$runtime/$socket" ]] || { show_weston_log; fail "weston made no socket $runtime/$socket in 10 s"; }

# Pin the platform and the window's surroundings, so that only the program decides
# its window: Qt's xdg-shell integration with its own title bar, at scale 1.
unset QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$app" 2>"$client_log" </dev/null &
pid=$!

# Reads the requests the program sent (lines with " -> ") and reports, for the
# last toplevel it made: its title, app id, size limits, window geometry, the
# opaque region of its surface and the size of the last buffer committed to it.
report() {
  awk '
    function field(list, n,   parts) { split(list, parts, ", "); return parts[n] }
    /wl_display@1\.error\(/ { print "error=" $0 }
    {
      at = index($0, " -> ")
      if (at == 0) next
      call = substr($0, at + 4)
      dot = index(call, "."); open = index(call, "(")
      if (dot == 0 || open < dot) next
      object = substr(call, 1, dot - 1)
      request = substr(call, dot + 1, open - dot - 1)
      args = substr(call, open + 1)
      sub(/\)[ \t\r]*$/, "", args)
    }
    request == "bind" && args ~ /"xdg_wm_base"/ { print "native=yes" }
    request == "get_xdg_surface" {
      id = field(args, 1); sub(/^new id /, "", id)
      surface_of[id] = field(args, 2)
    }
    request == "get_toplevel" {
      toplevel = args; sub(/^new id /, "", toplevel)
      xdg_surface = object; surface = surface_of[object]
      print "toplevel=" toplevel
      print "title="; print "app_id="; print "min="; print "max="
      print "geometry="; print "opaque="; print "buffer="; pending = ""
    }
    request == "add" && object ~ /^wl_region@/ { region[object] = args }
    request == "create_buffer" {
      id = field(args, 1); sub(/^new id /, "", id)
      size[id] = field(args, 3) "x" field(args, 4)
    }
    object == toplevel && request == "set_title" { print "title=" args }
    object == toplevel && request == "set_app_id" { print "app_id=" args }
    object == toplevel && request == "set_min_size" { print "min=" args }
    object == toplevel && request == "set_max_size" { print "max=" args }
    object == xdg_surface && request == "set_window_geometry" { print "geometry=" args }
    object == surface && request == "set_opaque_region" { print "opaque=" region[args] }
    object == surface && request == "attach" {
      id = field(args, 1)
      pending = (id in size) ? size[id] : "unknown"
    }
    object == surface && request == "commit" && pending != "" {
      print "buffer=" pending; pending = ""
    }
  ' "$client_log"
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
    # Qt's own words, or the program's one line in their place.
    if grep -qE '(Could not find the Qt|has no) platform plugin "wayland"' "$client_log"; then
      echo "SKIP: Qt's Wayland platform plugin is not installed (qt6-wayland)"
      exit 77
    fi
    show_client_log
    show_weston_log
    fail "the program ended (status $status) before its window showed"
  fi
  kill -0 "$weston_pid" 2>/dev/null || { show_weston_log; fail "weston ended"; }
  sleep 0.1
done
if [[ -z "${seen[buffer]:-}" ]]; then
  show_client_log
  show_weston_log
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
check "minimum size: ${seen[min]:-none}" test "${seen[min]:-}" = "800, 540"
check "maximum size: ${seen[max]:-none}" test "${seen[max]:-}" = "800, 540"
# The content area is what Qt marks opaque; the frame around it is drawn
# by Qt into the same buffer, which is therefore at least that large.
check "opaque (content) region: ${seen[opaque]:-none}" \
  grep -qE '^[0-9]+, [0-9]+, 800, 540$' <<<"${seen[opaque]:-}"
check "committed buffer: ${seen[buffer]:-none}" at_least "${seen[buffer]:-}" 800 540

if ((problems > 0)); then
  show_client_log
  exit 1
fi

stop "$pid"
pid=""
echo "${seen[toplevel]} on weston: \"$title\", $app_id, fixed 800x540," \
  "content ${seen[opaque]}, buffer ${seen[buffer]}, geometry ${seen[geometry]:-unset}"
