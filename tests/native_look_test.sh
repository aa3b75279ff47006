#!/usr/bin/env bash
# Usage: native_look_test.sh WINE_RUN PROGRAM PREFIX WINDOWS_VERSION SCHEME DPI
# Runs the Windows test program PROGRAM (native_look_tests) through WINE_RUN
# on the X display in DISPLAY (the test gives it a virtual one of its own,
# scripts/with-xvfb, with a screen that holds the window at 200 %), in the
# Wine prefix PREFIX, which it makes once, fitted out as the suite's prefix
# is (wine-prefix.sh), and sets before each run as a Windows user sets their
# machine:
# - the Windows version that Wine reports: WINDOWS_VERSION 10 or 11;
# - the colour scheme for applications (light or dark), where Windows keeps
#   it: AppsUseLightTheme under the user's Themes\Personalize key;
# - the screen's DPI (96, 144 for 150 %, 192 for 200 %): LogPixels under the
#   user's Control Panel\Desktop key.
# Qt reads all three when the program starts. The prefix is this setting's
# alone, so that settings run side by side, and its Wine server is ended
# with the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../packaging/windows/tests/wine-prefix.sh
source "$here/../packaging/windows/tests/wine-prefix.sh"
wine_run=$1 program=$2 prefix=$3 version=$4 scheme=$5 dpi=$6
case "$scheme" in
  light) light=1 ;;
  dark) light=0 ;;
  *) echo "native_look_test: no colour scheme '$scheme' (light or dark)" >&2; exit 2 ;;
esac

prepare_wine_prefix "$prefix"
trap 'wineserver --kill 2>/dev/null || true' EXIT
set_value() { # KEY NAME TYPE DATA
  wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 ||
    { echo "native_look_test: cannot set $1\\$2" >&2; exit 1; }
}
set_value 'HKCU\Software\Wine' Version REG_SZ "win$version"
set_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
  AppsUseLightTheme REG_DWORD "$light"
set_value 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
# Wine takes the DPI when its server and desktop start: the program starts
# them anew, once the server that took the settings has saved them and ended.
wineserver --wait
"$wine_run" "$program" "$version" "$scheme" "$dpi"
