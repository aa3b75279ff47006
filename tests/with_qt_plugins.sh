#!/usr/bin/env bash
# Usage: with_qt_plugins.sh LISTER TYPE/KEY... -- COMMAND [ARGUMENT...]
# Runs COMMAND where this Qt can load a plugin of each TYPE with KEY (such
# as platforms/wayland), as LISTER (qt_plugin_keys) finds them; elsewhere
# says which are missing and exits 77, which CTest counts as skipped.
set -euo pipefail
lister=$1
shift
missing=()
while (($# > 0)) && [[ "$1" != -- ]]; do
  keys=$("$lister" "${1%%/*}")
  grep -qxF "${1#*/}" <<<"$keys" || missing+=("$1")
  shift
done
[[ "${1:-}" == -- ]] || { echo "usage: with_qt_plugins.sh LISTER TYPE/KEY... -- COMMAND..." >&2; exit 2; }
shift
if ((${#missing[@]} > 0)); then
  echo "SKIP: this Qt has no plugin ${missing[*]}"
  exit 77
fi
exec "$@"
