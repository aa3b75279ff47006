#!/usr/bin/env bash
# Runs the program on a virtual X display with its accessibility bridge on,
# and tests it with a real AT-SPI client (atspi_test.py, through pyatspi, as
# Orca reads it), in a D-Bus session of its own. The browser launcher is a
# stand-in that writes down what it is given.
set -euo pipefail
app=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
address=https://vantolix.com

if [[ "${2:-}" != --inside ]]; then
  exec bash "$here/../scripts/with-xvfb" dbus-run-session -- bash "$0" "$app" --inside
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$runtime"' EXIT
mkdir "$runtime/bin"
cat >"$runtime/bin/xdg-open" <<LAUNCHER
#!/bin/sh
printf '%s\n' "\$*" >>"$runtime/launched"
LAUNCHER
chmod +x "$runtime/bin/xdg-open"
: >"$runtime/launched"

export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$runtime
unset WAYLAND_DISPLAY BROWSER DEFAULT_BROWSER
PATH="$runtime/bin:$PATH" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" &
pid=$!
/usr/bin/python3 "$here/atspi_test.py" "$runtime/launched" "$address"
