# shellcheck shell=bash
# What the project's scripts share; each sources it first:
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# It sets
#   root      the project's top folder
#   cache     where what is built once (Qt and GoogleTest for Windows, the
#             other release's roots) stays between runs: $QUORVANE_CACHE, by
#             default ${XDG_CACHE_HOME:-~/.cache}/quorvane
#   releases  the supported Debian versions, oldest first: the releases this
#             project is built and tested on; 14 is Debian's testing
#   release   this machine's Debian version (12, 13, 14), or empty elsewhere
#   windows_release
#             the release whose Qt (its source and its host tools),
#             mingw-w64 and Wine build and test the Windows program
#   web_release
#             the release whose Qt, emscripten and browsers build and test
#             the program for the web
# and gives the functions below.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${QUORVANE_CACHE:-${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/quorvane}
releases=(12 13 14)
# Their code names.
declare -A codenames=([12]=bookworm [13]=trixie [14]=forky)

# The number of a supported release, given as its number or code name.
number_of() { # RELEASE
  local number
  for number in "${releases[@]}"; do
    if [[ "$1" == "$number" || "$1" == "${codenames[$number]}" ]]; then
      echo "$number"
      return 0
    fi
  done
  echo "${0##*/}: no supported Debian release '$1' (${releases[*]})" >&2
  return 2
}

# The code name of a supported release, given as its number or code name.
codename_of() { # RELEASE
  local number
  number=$(number_of "$1") || return
  echo "${codenames[$number]}"
}

windows_release=13
web_release=13

# Debian's testing names only its code name, not yet a version.
# shellcheck source=/dev/null # this system's own file, not the project's
release=$(. /etc/os-release && echo "${VERSION_ID:-${VERSION_CODENAME:-}}")
[[ -z "$release" ]] || release=$(number_of "$release" 2>/dev/null) || release=''

# The supported releases other than RELEASE, oldest first.
other_releases() { # RELEASE
  local r
  if [[ " ${releases[*]} " != *" ${1:-none} "* ]]; then
    echo "${0##*/}: Debian ${releases[*]} are supported; this is '${1:-unknown}'" >&2
    return 1
  fi
  for r in "${releases[@]}"; do
    [[ "$r" == "$1" ]] || echo "$r"
  done
}

# The work tree's files, NUL-separated, relative to its top: those git
# knows of (tracked, and new ones that it does not ignore) that are there;
# in a copy of the tree without git (a root's), every file outside the
# build folders.
tree_files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # shellcheck disable=SC2016 # expanded by the shell that xargs starts
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh)
  else
    (cd "$root" && find . \( -path './build*' -o -path ./.git -o -path ./.cache \) -prune -o \
      ! -type d -printf '%P\0')
  fi
}

# Builds once more, with reprotest, what the files in the folder CONTROL are
# a build of (in CONTROL/source-root/, at their places in the tree, as
# reprotest keeps a build's): with COMMAND, in a copy of the work tree's
# files, varied in every way that reprotest varies a build here (its
# folder, time, time zone, locale, umask, host and domain names, number of
# CPUs, kernel, the order in which the file system lists a folder, ...; not
# the user, which needs an account of its own), and checks that the files
# that PATTERN names there are the very same. Where they differ, diffoscope
# says what differs, and both builds' files are kept in the folder STORE
# (control/ and experiment-1/); WHAT names them in the verdict.
check_reproducible() { # CONTROL COMMAND PATTERN STORE WHAT
  local control=$1 command=$2 pattern=$3 store=$4 what=$5 source vary
  rm -rf "$store" "$store.log"
  mkdir -p "$(dirname "$store")"
  source=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-source.XXXXXX")
  tree_files | tar -C "$root" --null -T - -cf - | tar -xf - -C "$source"
  # The host and domain names are varied in a namespace of their own, made
  # by a user namespace where one may be made, and where none may be
  # (inside a chroot), through sudo.
  vary=-user_group
  unshare -r --uts true 2>/dev/null || vary+=,domain_host.use_sudo=1
  if reprotest --verbosity 1 --vary="$vary" --min-cpus 2 --control-build "$control" --store-dir "$store" \
    -s "$source" "$command" "$pattern" -- null >"$store.log" 2>&1; then
    rm -rf "$source"
    cat "$store/SHA256SUMS"
    echo "$what: built again, varied, the very same bytes"
    return 0
  fi
  rm -rf "$source"
  if compgen -G "$store/*.diffoscope.out" >/dev/null; then
    cp -r "$control" "$store/control"
    # What differs, by name, and the start of diffoscope's report, which
    # for a program is a long one.
    grep -hE '^([│ ] )*├── ' "$store"/*.diffoscope.out
    head -n 100 "$store"/*.diffoscope.out
    echo "FAIL: the builds of $what differ (diffoscope's report: $store/*.diffoscope.out;" \
      "both builds kept in $store)"
  else
    tail -n 60 "$store.log"
    echo "FAIL: reprotest failed (its log: $store.log)"
  fi
  return 1
}

# On a release other than RELEASE, runs the calling script with its
# arguments in a root of that release (scripts/test-release --run), brings
# back the files that PATH names (see there), and ends with the script's
# status; on that release it does nothing. WHAT names the build in the one
# line that says so. The signing settings (QUORVANE_SIGN_*) go along, and
# the folders of the files they name are shown inside at the same paths.
on_release() { # RELEASE WHAT SCRIPT [--bring-back PATH] [ARGUMENT...]
  [[ "$release" != "$1" ]] || return 0
  local on=$1 what=$2 script=${3##*/} back=() name value env=() binds=()
  shift 3
  [[ "${1:-}" != --bring-back ]] || { back=(--bring-back "$2"); shift 2; }
  for name in $(compgen -v QUORVANE_SIGN_); do
    value=${!name}
    if [[ "$name" != *_URL && -e "$value" ]]; then
      value=$(realpath "$value")
      binds+=("${value%/*}:${value%/*}")
    fi
    [[ "$value" != *[[:space:]]* ]] ||
      { echo "$script: $name may not contain spaces on this release ('$value')" >&2; exit 2; }
    env+=("$name=$value")
  done
  echo "$script: $what is made on Debian $on; running it in that release's root" >&2
  as_root env QUORVANE_ROOT_ENV="${env[*]}" QUORVANE_ROOT_BIND="${binds[*]}" \
    bash "$root/scripts/test-release" "$on" \
    --run "bash scripts/$script ${*@Q}" "${back[@]}"
  exit
}

# The same for the Windows scripts, on the Windows build's release.
on_windows_release() { # SCRIPT [--bring-back PATH] [ARGUMENT...]
  on_release "$windows_release" "the Windows build" "$@"
}

# The same for the web scripts, on the web build's release.
on_web_release() { # SCRIPT [--bring-back PATH] [ARGUMENT...]
  on_release "$web_release" "the web build" "$@"
}

# Waits for and takes the lock on FILE (made where it is missing), which holds
# until "flock -u" on its descriptor or the end of the script; where another
# run holds it, says first, in one line, that it waits for WHAT. Sets the
# variable named VAR to the descriptor. A process that the script starts and
# that may outlive it (a wineserver, an X server) would keep the lock: start
# it with the descriptor closed ({VAR}>&-). The lock is the file's, so runs
# here and in the roots exclude each other where the file lies in a folder
# that they all see (the cache's windows/ and web/, which every root shows).
take_lock() { # VAR FILE WHAT
  local fd
  mkdir -p "$(dirname "$2")"
  exec {fd}>>"$2"
  printf -v "$1" '%s' "$fd"
  flock -n "$fd" && return 0
  echo "${0##*/}: waiting for $3" >&2
  flock "$fd"
}

# Whether this run is to build the cache folder FOLDER, which runs that
# share the cache build once: not where it is complete (FOLDER/.complete),
# also once another run that was building it has finished; otherwise it is,
# and it holds the lock on the folder (FOLDER.lock) until the script ends.
# WHAT names the build in the line that says that another run is building
# it. The build removes what a run killed midway may have left there, and
# marks the folder complete as its very last step.
claim_build() { # FOLDER WHAT
  [[ ! -f "$1/.complete" ]] || return 1
  local lock
  take_lock lock "$1.lock" "another run to finish building $2 ($1)"
  [[ -f "$1/.complete" ]] || return 0
  flock -u "$lock"
  return 1
}

# Waits for and takes the turn at RELEASE's roots in the cache: one run at a
# time brings them up to date or copies them. Sets turn to the descriptor
# that holds the turn until "flock -u $turn" or the end of the script.
take_root_turn() { # RELEASE
  # shellcheck disable=SC2034 # the caller's
  turn=''
  take_lock turn "$cache/debian-$1.lock" "its turn at the Debian $1 roots (another run or stage has it)"
}

# How many trees a release's work root keeps, for runs side by side.
root_tree_count=4

# Where tree N lies inside a work root: /root/quorvane, /root/quorvane-1, ...
root_tree_path() { # N
  if (($1 == 0)); then echo /root/quorvane; else echo "/root/quorvane-$1"; fi
}

# Takes, for the rest of the calling script's run, a tree of its own in the
# work root of each RELEASE: the folder inside where scripts/test-release
# copies the work tree and builds, so that runs side by side in one root
# never build or test each other's files. Of the root's trees it takes the
# one that this work tree took last, whose build folders fit it best; else
# the free one used last (a new clone's run, as CI makes one, finds the last
# run's build folders there); else a new one; and where all are taken, it
# says so and waits for one. A process of its own holds their locks, so
# that nothing that this script starts keeps them, and lets go once this
# script has ended.
# Exports QUORVANE_ROOT_TREES ("RELEASE=PATH ..."), which test-release and
# every script that this one starts take the trees from; a release named
# there already is left as it is.
take_root_trees() { # RELEASE...
  local release asked=() trees_taken=() line from_holder
  for release; do
    [[ " ${QUORVANE_ROOT_TREES:-} " == *" $release="* ]] || asked+=("$release")
  done
  ((${#asked[@]} > 0)) || return 0
  exec {from_holder}< <(hold_root_trees "$$" "${asked[@]}" </dev/null)
  while IFS= read -r line <&"$from_holder"; do
    trees_taken+=("$line")
  done
  exec {from_holder}<&-
  if ((${#trees_taken[@]} != ${#asked[@]})); then
    echo "${0##*/}: could not take a tree in the Debian ${asked[*]} roots" >&2
    exit 1
  fi
  export QUORVANE_ROOT_TREES="${QUORVANE_ROOT_TREES:-}${QUORVANE_ROOT_TREES:+ }${trees_taken[*]}"
}

# The holder of take_root_trees: takes a tree in each RELEASE's work root,
# prints each as RELEASE=PATH, then holds them until the process PID ends.
# Each tree's lock is $cache/debian-RELEASE-trees/N.lock, and N.tree beside
# it names the work tree that took it last, and when (its time).
hold_root_trees() { # PID RELEASE...
  local pid=$1 release pool n fd candidates said held=()
  shift
  for release; do
    pool=$cache/debian-$release-trees
    mkdir -p "$pool"
    said=no
    while :; do
      # This work tree's own first, then the others by their last use, the
      # ones never used last.
      candidates=$(
        cd "$pool" || exit 1
        for n in $(seq 0 $((root_tree_count - 1))); do
          if [[ ! -f "$n.tree" ]]; then
            echo "0 $n"
          elif [[ "$(cat "$n.tree")" == "$root" ]]; then
            echo "9999999999 $n"
          else
            echo "$(stat -c %Y "$n.tree") $n"
          fi
        done | sort -k1,1nr -k2,2n | cut -d' ' -f2
      )
      for n in $candidates; do
        exec {fd}>>"$pool/$n.lock"
        if flock -n "$fd"; then
          held+=("$pool/$n.tree")
          echo "$root" >"$pool/$n.tree"
          echo "$release=$(root_tree_path "$n")"
          continue 3
        fi
        exec {fd}>&-
      done
      kill -0 "$pid" 2>/dev/null || exit 1
      if [[ "$said" == no ]]; then
        echo "${0##*/}: waiting for one of the Debian $release root's $root_tree_count trees," \
          "which other runs hold" >&2
        said=yes
      fi
      sleep 1
    done
  done
  exec >&-
  tail --pid="$pid" -f /dev/null >/dev/null 2>&1 || true
  touch "${held[@]}"
}

# The path inside RELEASE's work root of this run's tree there (see
# take_root_trees).
root_tree_of() { # RELEASE
  local entry
  for entry in ${QUORVANE_ROOT_TREES:-}; do
    [[ "${entry%%=*}" != "$1" ]] || { echo "${entry#*=}"; return 0; }
  done
  return 1
}

# Sets and exports SOURCE_DATE_EPOCH, unless it is set, to the time of
# debian/changelog's newest entry, as dpkg-buildpackage does for the Debian
# package: the Windows and web builds write it where they would write the
# clock's time (the linker and strip into each program and DLL, rcc into
# the resources, the zips into their entries), so that the same source makes
# the same bytes whenever and wherever it is built.
use_source_date() {
  [[ -n "${SOURCE_DATE_EPOCH:-}" ]] ||
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)
  export SOURCE_DATE_EPOCH
}

# Configures the build folder FOLDER with CMake's preset PRESET and the
# arguments ARGUMENT..., against the Qt installed in QT (as scripts/windows-qt
# or scripts/web-qt prints it) and with the time of the source
# (use_source_date). A folder that was configured against another Qt, or
# with another time of the source, is first emptied of what it built and
# configured afresh: CMake would go on with the Qt that it found first, and
# what was built with the other time (the programs' and DLLs' headers, the
# resources) would stay as it was, since the time reaches the tools only
# through their environment.
configure_against() { # PRESET FOLDER QT [ARGUMENT...]
  local preset=$1 folder=$2 qt=$3 cached fresh=()
  shift 3
  use_source_date
  cached=$(cat "$folder/CMakeCache.txt" 2>/dev/null || true)
  if [[ -n "$cached" ]] &&
    ! { grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" <<<"$cached" &&
      grep -qxF "QUORVANE_SOURCE_DATE_EPOCH:STRING=$SOURCE_DATE_EPOCH" <<<"$cached"; }; then
    echo "${0##*/}: $folder was built against another Qt or with another time of the source; building it afresh" >&2
    # Ninja's own clean, which reads the build as it stands: CMake's would
    # first configure the folder again against the Qt it had.
    [[ ! -f "$folder/build.ninja" ]] || ninja -C "$folder" -t clean >/dev/null
    fresh=(--fresh)
  fi
  cmake --preset "$preset" -S "$root" "${fresh[@]}" \
    -DQUORVANE_SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" "$@" >/dev/null
}

# Ends the script unless it runs as root; WHY says what needs root.
need_root() { # WHY
  if ((EUID != 0)); then
    echo "${0##*/}: needs root, for $1" >&2
    exit 1
  fi
}

# Runs a command as root: as it is for root, through sudo for anyone else,
# with this run's trees in the roots (take_root_trees).
as_root() { # COMMAND...
  if ((EUID == 0)); then
    "$@"
  else
    sudo env ${QUORVANE_ROOT_TREES:+"QUORVANE_ROOT_TREES=$QUORVANE_ROOT_TREES"} "$@"
  fi
}

# How long an apt call waits for another apt's locks: 15 minutes.
apt_lock_timeout=900
# What makes apt-get itself wait so long for dpkg's locks (an install, an
# upgrade); "apt-get update" takes the lists' lock, for which apt does not
# wait: apt_update waits for that one.
# shellcheck disable=SC2034 # the scripts'
apt_waits=(-o "DPkg::Lock::Timeout=$apt_lock_timeout")

# Whether a process holds a lock on FILE, as /proc/locks lists the locks
# held (apt's and dpkg's are POSIX locks; those waited for are not listed
# so).
lock_is_held() { # FILE
  local id major minor inode
  [[ -e "$1" ]] || return 1
  id=$(stat -c '%Hd %Ld %i' "$1")
  read -r major minor inode <<<"$id"
  printf -v id '%02x:%02x:%s' "$major" "$minor" "$inode"
  awk -v id="$id" '$6 == id { held = 1 } END { exit !held }' /proc/locks
}

# Runs COMMAND, an "apt-get update" of the lists in the folder LISTS (as
# this machine sees it: a root's, or a private apt's), and where it fails
# while another apt holds the lists' lock, says so in one line, waits until
# that one lets go and tries again, for up to apt_lock_timeout seconds in
# all. A failure for another reason is shown and ends it.
apt_update() { # LISTS COMMAND...
  local lists=${1%/} until=$((SECONDS + apt_lock_timeout)) said=no output retried=no
  shift
  until output=$("$@" 2>&1); do
    if lock_is_held "$lists/lock"; then
      if [[ "$said" == no ]]; then
        echo "${0##*/}: waiting for another apt to finish updating $lists" >&2
        said=yes
      fi
      while lock_is_held "$lists/lock" && ((SECONDS < until)); do
        sleep 1
      done
      retried=no
    elif [[ "$retried" == no ]]; then
      # The other apt may have let go just before the look.
      retried=yes
    else
      echo "$output" >&2
      return 1
    fi
    if ((SECONDS >= until)); then
      echo "$output" >&2
      return 1
    fi
  done
  [[ -z "$output" ]] || echo "$output" >&2
}

# Runs a command and, once it has passed, prints how long it took.
stage() { # NAME COMMAND...
  local from=$SECONDS
  "${@:2}"
  printf '%s: %s passed in %s\n' "${0##*/}" "$1" "$(minutes $((SECONDS - from)))"
}

# Sets cpu_seconds to the CPU time, user and system, that the script's
# finished child processes have taken so far, in whole seconds (from bash's
# times, run in this shell: a subshell would not see them; the locale's
# decimal sign, a point or a comma, before the fractions).
children_cpu_seconds() {
  local line file=${TMPDIR:-/tmp}/quorvane-times.$$
  times >"$file"
  line=$(sed -n 2p "$file")
  rm -f "$file"
  [[ "$line" =~ ^([0-9]+)m([0-9]+)[.,][0-9]+s\ ([0-9]+)m([0-9]+)[.,][0-9]+s$ ]] || return 1
  # shellcheck disable=SC2034 # the caller's
  cpu_seconds=$((BASH_REMATCH[1] * 60 + 10#${BASH_REMATCH[2]} + BASH_REMATCH[3] * 60 + 10#${BASH_REMATCH[4]}))
}

# A number of seconds as "M min SS s".
minutes() { # SECONDS
  printf '%d min %02d s' $(($1 / 60)) $(($1 % 60))
}

# A build folder's tests, as many at once as there are cores, with the
# output of those that fail.
run_ctest() { # BUILD_FOLDER [CTEST_ARGUMENT...]
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)" "${@:2}"
}
