#!/usr/bin/env bash
# update_e2e.sh SOURCE_DIR WORK_DIR: an installed build 12 updates itself to 13 over loopback.
# scripts/package makes both builds with a throw-away key (the stand-in program in the
# application's place); build 12 is installed into a folder whose path holds a blank and a
# quote, the release of 13 is served over HTTP, and build 12 checks, installs, ends and is
# started again as 13 by the swap helper. Afterwards the folder holds 13 and nothing is left.
# Before that: a signed release to anything but an https address is refused unless it is a local
# test, one the updater would refuse is never signed, and the release is checked with stock tools
# against the public key written beside it.
set -Eeuo pipefail
src=$1; work=$2
run=$work/run
rm -rf "$run"
mkdir -p "$run/tmp" "$run/out13"
export TMPDIR=$run/tmp

fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# wait_for SECONDS COMMAND...: until the command succeeds, or fail.
wait_for()
{
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# A local test's release of the stand-in (or of the target $app), compressed at xz's fastest level.
make_release()
{
    N5_BUILD_NUMBER=$1 N5_RELEASE_URL=$2 N5_PACKAGE_BUILD=$work/tree N5_RELEASE_LOCAL_TEST=1 N5_XZ_LEVEL=0 \
    N5_PACKAGE_CMAKE_ARGS="-DN5_CORE_ONLY=ON -DN5_TESTS=ON -DN5_INSTALL_APP=${app:-n5_update_stand_in}" \
        "$src/scripts/package" "${@:3}" > "$run/package.log" 2>&1
}

package()
{
    make_release "$@" || { cat "$run/package.log"; fail "scripts/package $*"; }
}

openssl genpkey -algorithm ed25519 -out "$run/key.pem" 2> /dev/null

# A real release is served over https only: anything else is refused before a build starts.
for url in "" "http://hollin.audio/releases" "file://$run/site" "https://" "ftp://hollin.audio"; do
    status=0
    N5_RELEASE_URL=$url N5_PACKAGE_BUILD=$run/never "$src/scripts/package" "$run/key.pem" "$run/refused" 2> "$run/refused.log" || status=$?
    [ "$status" = 2 ] && grep -q "N5_RELEASE_URL must be an https address" "$run/refused.log" || fail "release URL '$url' taken ($status)"
    [ ! -e "$run/never" ] && [ ! -e "$run/refused" ] || fail "release URL '$url' refused after building"
done

# The server stops when its input closes, so it ends with this script however it ends.
coproc SERVER { exec python3 "$src/tests/update/serve.py" "$run/out13"; }
server_pid=$SERVER_PID
trap 'kill $server_pid 2> /dev/null || true' EXIT
read -r -t 30 port <&"${SERVER[0]}" || fail "the server gave no port"

# Without a key: no signature, no feed, and no update key in the folder.
package 11 "" "$run/out11"
grep -q '"updateKey": ""' "$run/out11/N-5/bundle.json" || fail "an unsigned build carries a key"
[ ! -e "$run/out11/updates.json" ] && ls "$run"/out11/N-5-*-11.tar.xz > /dev/null || fail "unsigned package"

package 12 "" "$run/key.pem" "$run/out12"
package 13 "http://127.0.0.1:$port" "$run/key.pem" "$run/out13"
grep -q -- "-13.tar.xz: the updater takes it (" "$run/package.log" || { cat "$run/package.log"; fail "the release was not checked"; }

# A release the updater would refuse (here: one without the application) stops before it is
# signed, with the checker's reason, and leaves no archive, signature or feed.
status=0
app=none make_release 14 "" "$run/key.pem" "$run/out14" || status=$?
[ "$status" = 1 ] && grep -q -- "-14.tar.xz: the updater would refuse it: no plain file N-5/bin/N-5$" "$run/package.log" \
    || { cat "$run/package.log"; fail "a release without its program was taken ($status)"; }
[ "$(ls -A "$run/out14")" = "N-5" ] || { ls -A "$run/out14"; fail "a refused release left more than its folder"; }

# The release's formats, checked with stock tools.
archive=$(ls "$run"/out13/N-5-*-13.tar.xz)
public=$run/out13/N-5-public-key.pem
raw=$(openssl pkey -in "$run/key.pem" -pubout -outform DER | tail -c 32 | base64 -w0)
[ "$(openssl pkey -pubin -in "$public" -outform DER | tail -c 32 | base64 -w0)" = "$raw" ] || fail "the public key written is not the key's"
[ ! -e "$run/out11/N-5-public-key.pem" ] || fail "an unsigned release has a public key"
grep -q "\"updateKey\": \"$raw\"" "$run/out13/N-5/bundle.json" || fail "bundle.json does not carry the public key"
[ "$(sed -n 1p "$archive.sig")" = "$(echo "$raw" | base64 -d | sha256sum | head -c 16)" ] || fail "key id"
sed -n 2p "$archive.sig" | base64 -d > "$run/signature.bin"
openssl pkeyutl -verify -pubin -inkey "$public" -rawin -in "$archive" -sigfile "$run/signature.bin" > /dev/null \
    || fail "openssl does not accept the signature"
members=$(tar -tJf "$archive")
[ "$(cut -d/ -f1 <<< "$members" | sort -u)" = "N-5" ] || fail "the archive holds more than N-5/"
for member in N-5/bin/n5-swap N-5/LICENSE N-5/N-5.desktop; do
    grep -qx "$member" <<< "$members" || fail "no $member in the archive"
done
cmp -s "$run/out13/N-5/LICENSE" "$src/LICENSE" || fail "the LICENSE is not the checkout's"
xz -lvv "$archive" | grep -q 'dict=256KiB' || fail "not compressed at xz's level 0"
python3 - "$run/out13/updates.json" "http://127.0.0.1:$port/$(basename "$archive")" <<'PY' || fail "feed"
import json, sys
release = json.load(open(sys.argv[1]))["n-5"]
assert release["build"] == "13" and release["dmg"] == sys.argv[2], release
PY

# Installed build 12, in a folder a shell would trip over.
apps="$run/Tom's Apps"
mkdir -p "$apps"
cp -a "$run/out12/N-5" "$apps/N-5"
report=$run/report

N5_STAND_IN_FEED="http://127.0.0.1:$port/updates.json" N5_STAND_IN_REPORT=$report \
    "$apps/N-5/bin/n5-update-stand-in" || fail "build 12 ended with $?"

wait_for 60 grep -qx current "$report" || { cat "$report"; fail "build 13 did not report"; }

# Each build is named after its program, as ps and pgrep show it (the kernel keeps 15 bytes),
# build 13 too, which the swap helper starts from the file it opened.
expected="build 12
named n5-update-stand
ready 13
say BRINGING DOWN 1.0.0…
say CHECKING IT…
say REOPENING AS 1.0.0…
leaving
build 13
named n5-update-stand
current"
[ "$(cat "$report")" = "$expected" ] || { cat "$report"; fail "report"; }

grep -q '"build": "13"' "$apps/N-5/bundle.json" || fail "the folder does not hold 13"
cmp -s "$apps/N-5/bin/n5-update-stand-in" "$run/out13/N-5/bin/n5-update-stand-in" || fail "the program is not 13's"
[ "$(ls -A "$apps")" = "N-5" ] || { ls -A "$apps"; fail "left beside the folder"; }
[ -z "$(ls -A "$TMPDIR")" ] || { ls -A "$TMPDIR"; fail "left in the temporary folder"; }
running_from_apps()
{
    local exe
    for exe in /proc/[0-9]*/exe; do
        [[ "$(readlink "$exe" 2> /dev/null)" == "$apps"/* ]] && return 0
    done
    return 1
}
wait_for 30 eval '! running_from_apps' || fail "a process of the update is still running"
echo "updated 12 -> 13"
