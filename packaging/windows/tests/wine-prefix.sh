# shellcheck shell=bash
# Shared by the Windows scripts (sourced, with bash).

# Makes Wine prefix $1 once, fitted out as a Windows test machine: the fonts
# the program asks for in C:\windows\Fonts, where Windows keeps them (the
# CJK captions' WenQuanYi Micro Hei, and Liberation Sans, which is metrically
# Arial), registered as installed fonts are, under the Fonts key that
# DirectWrite reads, and Wine told to use Liberation Sans wherever GDI is
# asked for Arial.
# A prefix made by another version of this file is made anew.
# Exports WINEPREFIX and the settings that keep Wine quiet.
prepare_wine_prefix()
{
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  local made_by
  made_by=$(sha256sum "${BASH_SOURCE[0]}")
  made_by=${made_by%% *}
  [[ "$(cat "$WINEPREFIX/.quorvane-ready" 2>/dev/null)" == "$made_by" ]] && return 0
  rm -rf "$WINEPREFIX"
  # wineboot makes the prefix's folder, but not the folders above it.
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  local fonts=$WINEPREFIX/drive_c/windows/Fonts family files
  mkdir -p "$fonts"
  # Wherever this release's packages put them, as fontconfig knows them.
  for family in 'WenQuanYi Micro Hei' 'Liberation Sans'; do
    files=$(fc-list -f '%{file}\n' "$family")
    [[ -n "$files" ]] || { echo "prepare_wine_prefix: no $family on this machine" >&2; return 1; }
    xargs -d '\n' cp -t "$fonts/" <<<"$files"
    while IFS= read -r file; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
        /v "$(basename "$file") (TrueType)" /d "$(basename "$file")" /f >/dev/null 2>&1
    done <<<"$files"
  done
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
  wineserver --wait
  echo "$made_by" >"$WINEPREFIX/.quorvane-ready"
}
