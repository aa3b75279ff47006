# shellcheck shell=bash
# Sourced by the tests that start servers and the program in the
# background: each adds the processes it starts to $pids, and on exit, also
# when CTest ends the test at its time-out, they are ended and waited for and
# the test's folder $runtime is removed.
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
  done
  for p in "${pids[@]}"; do
    wait "$p" 2>/dev/null || true
  done
  rm -rf "${runtime:?is set by the test before it sources this file}"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
