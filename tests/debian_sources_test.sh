#!/usr/bin/env bash
# Checks scripts/debian-sources on apt sources of its own making, in both of
# apt's formats: the release's entries are kept with their URIs, options and
# keyrings (inline ones too), turned into deb-src where asked; third-party
# archives, other releases, disabled entries and comments are left out.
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
deb-src $mirror/debian bookworm main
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
bash "$script" deb-src "$work/out"

expected_list="deb-src [arch=amd64 signed-by=/etc/keys/mirror.gpg] $mirror/debian bookworm main contrib
deb-src $security/debian-security bookworm-security main
deb-src $old/debian bookworm/updates main"
expected_sources="Types: deb-src
URIs: $proxy/debian
Suites: bookworm bookworm-backports
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 key
 -----END PGP PUBLIC KEY BLOCK-----"
[[ "$(cat "$work/out/debian.list")" == "$expected_list" ]] ||
  fail "debian.list:"$'\n'"$(cat "$work/out/debian.list")"
[[ "$(cat "$work/out/debian.sources")" == "$expected_sources" ]] ||
  fail "debian.sources:"$'\n'"$(cat "$work/out/debian.sources")"

bash "$script" deb "$work/binary"
grep -qx 'Types: deb' "$work/binary/debian.sources" || fail "deb mode changed the type"
grep -q '^deb \[arch=amd64' "$work/binary/debian.list" || fail "deb mode changed the type"

# Another release from the same archives: the same entries, with each suite's
# code name changed, and the trixie entry that was there already still left out.
bash "$script" --as trixie deb "$work/other"
expected_other="deb [arch=amd64 signed-by=/etc/keys/mirror.gpg] $mirror/debian trixie main contrib
deb $security/debian-security trixie-security main
deb $old/debian trixie/updates main"
[[ "$(cat "$work/other/debian.list")" == "$expected_other" ]] ||
  fail "--as trixie, debian.list:"$'\n'"$(cat "$work/other/debian.list")"
grep -qx 'Suites: trixie trixie-backports' "$work/other/debian.sources" ||
  fail "--as trixie, debian.sources:"$'\n'"$(cat "$work/other/debian.sources")"
found=$(bash "$script" --as trixie mirror)
[[ "$found" == "$mirror/debian"$'\n'/etc/keys/mirror.gpg ]] || fail "--as trixie, mirror: $found"

# The first entry of the release itself, in the order apt reads the files.
found=$(bash "$script" mirror)
[[ "$found" == "$mirror/debian"$'\n'/etc/keys/mirror.gpg ]] || fail "mirror: $found"
rm "$work/sources.list"
found=$(bash "$script" mirror)
[[ "$found" == "$proxy/debian" ]] || fail "mirror, keyring inline: $found"

# Nothing of the release: said, and a failure.
rm "$work/parts/proxy.sources"
if message=$(bash "$script" deb-src "$work/none" 2>&1); then fail "no entries, yet success"; fi
[[ "$message" == *"no source for Debian bookworm"* ]] || fail "no entries: $message"
echo "debian-sources keeps the release's entries and nothing else"
