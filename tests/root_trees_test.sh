#!/usr/bin/env bash
# Usage: root_trees_test.sh RELEASE
# Runs side by side in one root never mix their files: two work trees that
# differ in one file, tree-marker (saying "first" in one, "second" in the
# other), each run scripts/test-release RELEASE --run at the same time, in
# the same root, with a command that waits until the other's has started
# too, so that both trees are copied in by then, and only then reads that
# file in the tree it runs in. Each must read its own.
# Needs root (scripts/test-release) and the release's root, which it brings
# up to date as any run does; scripts/test runs it once that root is ready.
set -euo pipefail
# shellcheck source=../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
release=$(number_of "${1:?usage: root_trees_test.sh RELEASE}")
need_root "scripts/test-release"
work="$cache/debian-$release-work"
[[ -f "$work/.complete" ]] || { echo "root_trees_test: no Debian $release root in $work" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-trees.XXXXXX")
# Where the two commands meet: a folder of the root's /tmp, the same inside
# for both.
meeting=$(mktemp -d "$work/tmp/quorvane-trees.XXXXXX")
trap 'rm -rf "$scratch" "$meeting"' EXIT
inside=/tmp/${meeting##*/}
mkfifo "$meeting/first" "$meeting/second"

# Each tree holds this one's files, as git sees them, in a repository of its
# own, and its marker beside them.
for name in first second; do
  mkdir "$scratch/$name"
  tree_files | tar -C "$root" --null -T - -cf - | tar -xf - -C "$scratch/$name"
  git -C "$scratch/$name" init -q
  git -C "$scratch/$name" add -A
  echo "$name" >"$scratch/$name/tree-marker"
done

# Each writes to the other's pipe and reads its own: neither gets past that
# until both commands run.
meet() { # OWN OTHER
  echo "timeout 300 bash -c 'echo >$inside/$2 & read -r _ <$inside/$1; wait' && echo \"marker: \$(cat tree-marker)\""
}
# Each on its own, as two maintainers' runs: neither is part of a run that
# has taken trees already.
declare -A runs=() other=([first]=second [second]=first)
for name in first second; do
  env -u QUORVANE_ROOT_TREES bash "$scratch/$name/scripts/test-release" "$release" \
    --run "$(meet "$name" "${other[$name]}")" >"$scratch/$name.log" 2>&1 &
  runs[$name]=$!
done

failed=no
for name in first second; do
  status=0
  wait "${runs[$name]}" || status=$?
  log=$(<"$scratch/$name.log")
  tree=$(sed -n 's/^test-release: Debian [0-9]*: copying the work tree into //p' <<<"$log")
  if ((status != 0)) || [[ "$log" != *"marker: $name"* ]]; then
    echo "$log"
    echo "FAIL: the $name tree's run (in ${tree:-no tree}) did not read its own marker, \"$name\""
    failed=yes
  else
    echo "the $name tree's run read \"$name\" in $tree"
  fi
done
[[ "$failed" == no ]]
