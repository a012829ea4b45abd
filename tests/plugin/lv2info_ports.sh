#!/usr/bin/env bash
# lv2info_ports.sh BUNDLE URI SITE: lv2info must find the plug-in in its bundle and list exactly two
# audio inputs and two outputs, its author's homepage must be the maker's site SITE, and no author
# detail may name a file (an empty address in the description names the description itself).
set -euo pipefail
bundle=$1; uri=$2; site=$3
info=$(LV2_PATH=$(dirname "$bundle") lv2info "$uri")
ins=$(printf '%s\n' "$info" | grep -A1 'lv2core#AudioPort' | grep -c 'lv2core#InputPort' || true)
outs=$(printf '%s\n' "$info" | grep -A1 'lv2core#AudioPort' | grep -c 'lv2core#OutputPort' || true)
echo "audio inputs: $ins, audio outputs: $outs"
[ "$ins" = 2 ] && [ "$outs" = 2 ]

homepage=$(printf '%s\n' "$info" | sed -n 's/^[[:space:]]*Author Homepage:[[:space:]]*//p')
echo "author homepage: $homepage"
[ "$homepage" = "$site" ] || { echo "FAIL: the author's homepage is not $site"; exit 1; }
authors=$(printf '%s\n' "$info" | grep -E '^[[:space:]]*Author' || true)
echo "$authors"
! grep -q 'file:' <<< "$authors" || { echo "FAIL: an author detail names a file"; exit 1; }
