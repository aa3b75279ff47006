# Shared by the Windows scripts (sourced, with bash).

# Makes Wine prefix $1 once, fitted out as a Windows test machine: the fonts
# the program asks for in C:\windows\Fonts, where Windows keeps them (the
# CJK captions' WenQuanYi Micro Hei, and Liberation Sans, which is metrically
# Arial), and Wine told to use Liberation Sans wherever Arial is asked for.
# Exports WINEPREFIX and the settings that keep Wine quiet.
prepare_wine_prefix()
{
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  [[ -f "$WINEPREFIX/.quorvane-ready" ]] && return 0
  rm -rf "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  local fonts=$WINEPREFIX/drive_c/windows/Fonts family files
  mkdir -p "$fonts"
  # Wherever this release's packages put them, as fontconfig knows them.
  for family in 'WenQuanYi Micro Hei' 'Liberation Sans'; do
    files=$(fc-list -f '%{file}\n' "$family")
    [[ -n "$files" ]] || { echo "prepare_wine_prefix: no $family on this machine" >&2; return 1; }
    xargs -d '\n' cp -t "$fonts/" <<<"$files"
  done
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
  wineserver --wait
  touch "$WINEPREFIX/.quorvane-ready"
}
