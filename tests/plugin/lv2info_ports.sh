#!/usr/bin/env bash
# lv2info must find the plug-in in its bundle and list exactly two audio inputs and two outputs.
set -euo pipefail
bundle=$1; uri=$2
info=$(LV2_PATH=$(dirname "$bundle") lv2info "$uri")
ins=$(printf '%s\n' "$info" | grep -A1 'lv2core#AudioPort' | grep -c 'lv2core#InputPort' || true)
outs=$(printf '%s\n' "$info" | grep -A1 'lv2core#AudioPort' | grep -c 'lv2core#OutputPort' || true)
echo "audio inputs: $ins, audio outputs: $outs"
[ "$ins" = 2 ] && [ "$outs" = 2 ]
