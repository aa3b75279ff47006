#!/usr/bin/env bash
# Starts the program on a real X server (Xvfb) and checks the window that the
# window manager would see: its title, its size and its fixed size hints.
# Exits 77 (skipped) where the X tools are missing.
set -euo pipefail
app=$1
title='Quorvane（三路版） - VANTOLIX'

if [[ "${2:-}" != --inside ]]; then
  for tool in xvfb-run xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed (scripts/install-deps brings it)"
      exit 77
    fi
  done
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$app" --inside
fi

export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM
"$app" --unknown-argument &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 300); do
  window=$(xwininfo -root -tree | awk '/"Quorvane/ {print $1; exit}')
  [[ -n "$window" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "FAIL: no window appeared"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }
name=$(xprop -id "$window" _NET_WM_NAME)
[[ "$name" == *"= \"$title\""* ]] || fail "title: $name"
info=$(xwininfo -id "$window")
grep -q 'Width: 800$' <<<"$info" || fail "width: $(grep Width <<<"$info")"
grep -q 'Height: 540$' <<<"$info" || fail "height: $(grep Height <<<"$info")"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 800 by 540' <<<"$hints" || fail "minimum size hint: $hints"
grep -q 'maximum size: 800 by 540' <<<"$hints" || fail "maximum size hint: $hints"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"
echo "window $window: \"$title\", 800x540, fixed"
