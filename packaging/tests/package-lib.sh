# shellcheck shell=bash
# Shared by the package tests (sourced, with bash).

# Sets $deb to the program's package (not its debugging symbols) in folder
# $1; skips the test when none was built.
find_the_package()
{
  local debs=("$1"/quorvane_*.deb)
  if [[ ! -f "${debs[0]}" ]]; then
    echo "SKIP: no package in $1 (the test package.build makes it)"
    exit 77
  fi
  if ((${#debs[@]} != 1)); then
    echo "FAIL: more than one package in $1: ${debs[*]}"
    exit 1
  fi
  # shellcheck disable=SC2034 # for the test that sources this file
  deb=$(realpath "${debs[0]}")
}

# Unpacks package $1 into a new temporary folder, $unpacked, removed on exit.
unpack()
{
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x "$1" "$unpacked"
}

failures=0
fail()
{
  echo "FAIL: $*"
  failures=$((failures + 1))
}
