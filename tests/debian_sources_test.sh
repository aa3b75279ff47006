#!/usr/bin/env bash
# Checks scripts/debian-sources on apt sources of its own making, in both of
# apt's formats, as apt reads them: the release's archives are kept with
# their URIs, suites and components, turned into deb-src where asked;
# third-party archives, other releases and disabled entries are left out.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Made-up archives, on hosts of the reserved .example domain.
mirror=http://mirror.example security=http://security.example vendor=https://vendor.example
old=http://old.example proxy=http://proxy.example:3142 disabled=http://disabled.example
ignored=http://ignored.example
mkdir -p "$work/parts"
cat >"$work/apt.conf" <<CONF
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/parts";
CONF
cat >"$work/sources.list" <<LIST
# the release, through a local mirror
deb [arch=amd64 signed-by=/etc/keys/mirror.gpg] $mirror/debian bookworm main contrib # a note
deb-src [signed-by=/etc/keys/mirror.gpg] $mirror/debian bookworm main
deb $security/debian-security bookworm-security main
deb $vendor/apt cloud-sdk-bookworm main
  deb   $old/debian bookworm/updates main
LIST
cat >"$work/parts/proxy.sources" <<SOURCES
Types: deb deb-src
URIs: $proxy/debian
Suites: bookworm bookworm-backports trixie
Components: main
# a comment inside
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 key
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: $disabled/debian
Suites: bookworm
Components: main
Enabled: no
SOURCES
cat >"$work/parts/vendor.sources" <<SOURCES
Types: deb
URIs: $vendor/node
Suites: nodistro
Components: main
SOURCES
# apt reads only .list and .sources files.
echo "deb $ignored/debian bookworm main" >"$work/parts/ignored.list.disabled"

export APT_CONFIG=$work/apt.conf QUORVANE_DEBIAN_CODENAME=bookworm
# Each archive as a line "TYPES URIS SUITES COMPONENTS SIGNED-BY".
entries() { # FILE
  awk '/^Types:/ { t = $2 } /^URIs:/ { u = $2 } /^Suites:/ { s = $2 } /^Components:/ { c = $2 }
       /^Signed-By:/ { print t, u, s, c, $2 }' "$1"
}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
bash "$script" deb-src "$work/out"
expected="deb-src $mirror/debian/ bookworm main $keyring
deb-src $mirror/debian/ bookworm contrib $keyring
deb-src $security/debian-security/ bookworm-security main $keyring
deb-src $old/debian/ bookworm/updates main $keyring
deb-src $proxy/debian/ bookworm main $keyring
deb-src $proxy/debian/ bookworm-backports main $keyring"
[[ "$(entries "$work/out/debian.sources")" == "$expected" ]] ||
  fail "deb-src:"$'\n'"$(cat "$work/out/debian.sources")"

bash "$script" deb "$work/binary"
[[ "$(entries "$work/binary/debian.sources")" == "${expected//deb-src/deb}" ]] ||
  fail "deb:"$'\n'"$(cat "$work/binary/debian.sources")"

# Another release from the same archives: the same entries, with each suite's
# code name changed, and the trixie entry that was there already still left out.
bash "$script" --as trixie deb "$work/other"
expected_other="deb $mirror/debian/ trixie main $keyring
deb $mirror/debian/ trixie contrib $keyring
deb $security/debian-security/ trixie-security main $keyring
deb $old/debian/ trixie/updates main $keyring
deb $proxy/debian/ trixie main $keyring
deb $proxy/debian/ trixie-backports main $keyring"
[[ "$(entries "$work/other/debian.sources")" == "$expected_other" ]] ||
  fail "--as trixie:"$'\n'"$(cat "$work/other/debian.sources")"
found=$(bash "$script" --as trixie mirror)
[[ "$found" == "$mirror/debian/" ]] || fail "--as trixie, mirror: $found"

# The first archive of the release itself, in the order apt reads the files.
found=$(bash "$script" mirror)
[[ "$found" == "$mirror/debian/" ]] || fail "mirror: $found"
rm "$work/sources.list"
found=$(bash "$script" mirror)
[[ "$found" == "$proxy/debian/" ]] || fail "mirror, from the deb822 file: $found"

# Nothing of the release: said, and a failure.
rm "$work/parts/proxy.sources"
if message=$(bash "$script" deb-src "$work/none" 2>&1); then fail "no entries, yet success"; fi
[[ "$message" == *"no source for Debian bookworm"* ]] || fail "no entries: $message"
echo "debian-sources keeps the release's archives and nothing else"
