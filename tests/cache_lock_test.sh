#!/usr/bin/env bash
# Usage: cache_lock_test.sh LIB
# What the scripts build once into the cache (Qt, GoogleTest, the Node
# packages) they build under claim_build of LIB (scripts/lib.sh). Here a
# stand-in build in a scratch cache shows what it promises:
# - of two runs at once, the second says in one line that it waits for the
#   first, then takes the first's result without building again;
# - a run killed midway leaves nothing that a later run takes for complete:
#   the later run builds anew, without waiting.
set -euo pipefail
lib=$(realpath "${1:?usage: cache_lock_test.sh LIB}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-cache-lock.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export QUORVANE_CACHE=$scratch/cache
folder=$QUORVANE_CACHE/stand-in-0123456789ab

# The stand-in build: the steps of a real one, with a pause in the middle
# that lasts until a line comes on its go pipe (or none, without one). Each
# build that starts adds its name to builds.
cat >"$scratch/build" <<'EOF'
set -euo pipefail
source "$1"
name=$2 go=${3:-} notes=$(dirname "$cache")
folder=$cache/stand-in-0123456789ab
if ! claim_build "$folder" "the stand-in"; then
  echo "$name: reused $(cat "$folder/made-by")"
  exit 0
fi
echo "$name" >>"$notes/builds"
rm -rf "$folder"
mkdir -p "$folder"
echo "$name" >"$folder/made-by"
echo started >"$notes/$name.started"
[[ -z "$go" ]] || read -r _ <"$go"
echo "all of it" >"$folder/rest"
touch "$folder/.complete"
echo "$name: built"
EOF

fail() {
  echo "FAIL: $*"
  exit 1
}
# Waits until FILE exists or the process PID has ended, for up to a minute.
wait_for() { # FILE PID
  local tries=0
  until [[ -e "$1" ]] || ! kill -0 "$2" 2>/dev/null; do
    ((++tries < 600)) || fail "nothing came of process $2 in a minute"
    sleep 0.1
  done
}
# Waits until the file FILE holds TEXT, or the process PID has ended, or
# FILE2 exists, for up to a minute.
wait_for_text() { # FILE TEXT PID FILE2
  local tries=0
  until grep -qF "$2" "$1" 2>/dev/null || [[ -e "$4" ]] || ! kill -0 "$3" 2>/dev/null; do
    ((++tries < 600)) || fail "nothing came of process $3 in a minute"
    sleep 0.1
  done
}

echo "== two runs at once"
mkfifo "$scratch/go"
bash "$scratch/build" "$lib" first "$scratch/go" >"$scratch/first.out" 2>"$scratch/first.err" &
first=$!
wait_for "$scratch/first.started" "$first"
[[ -e "$scratch/first.started" ]] || fail "the first run did not start building: $(cat "$scratch/first.err")"
bash "$scratch/build" "$lib" second >"$scratch/second.out" 2>"$scratch/second.err" &
second=$!
# The second either waits, and says so, or (without the lock) builds.
wait_for_text "$scratch/second.err" "waiting" "$second" "$scratch/second.started"
echo go >"$scratch/go"
wait "$first" || fail "the first run failed: $(cat "$scratch/first.err")"
wait "$second" || fail "the second run failed: $(cat "$scratch/second.err")"
[[ "$(cat "$scratch/builds")" == first ]] ||
  fail "the stand-in was built by: $(tr '\n' ' ' <"$scratch/builds")(the first run alone should have)"
waited=$(cat "$scratch/second.err")
[[ "$waited" == "build: waiting for another run to finish building the stand-in ($folder)" ]] ||
  fail "the second run should have said in one line that it waits for the first, and said: $waited"
[[ "$(cat "$scratch/second.out")" == "second: reused first" ]] ||
  fail "the second run should have reused the first's build, and said: $(cat "$scratch/second.out")"
[[ -f "$folder/.complete" && "$(cat "$folder/rest")" == "all of it" ]] || fail "the build is not whole"
echo "the second run waited, saying: $waited; then reused the first's build"

echo "== a run killed midway"
rm -rf "$QUORVANE_CACHE" "$scratch"/builds "$scratch"/*.started
mkfifo "$scratch/never"
bash "$scratch/build" "$lib" killed "$scratch/never" >/dev/null 2>"$scratch/killed.err" &
killed=$!
wait_for "$scratch/killed.started" "$killed"
[[ -e "$scratch/killed.started" ]] || fail "the run to kill did not start building: $(cat "$scratch/killed.err")"
kill -KILL "$killed"
wait "$killed" 2>/dev/null || true
[[ -d "$folder" && ! -f "$folder/.complete" ]] || fail "the killed run should have left a part of its build"
bash "$scratch/build" "$lib" later >"$scratch/later.out" 2>"$scratch/later.err" ||
  fail "the later run failed: $(cat "$scratch/later.err")"
[[ "$(cat "$scratch/later.out")" == "later: built" && "$(tr '\n' ' ' <"$scratch/builds")" == "killed later " ]] ||
  fail "the later run should have built anew, and said: $(cat "$scratch/later.out")"
[[ ! -s "$scratch/later.err" ]] || fail "the later run should not have waited: $(cat "$scratch/later.err")"
[[ "$(cat "$folder/made-by")" == later && -f "$folder/.complete" ]] ||
  fail "the folder is not the later run's whole build"
echo "the later run built anew, without waiting for the killed one"
