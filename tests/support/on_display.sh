#!/usr/bin/env bash
# Runs a command on a private virtual display: on_display.sh COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"

trap 'kill "$N5_XVFB_PID" 2>/dev/null || true' EXIT
n5_xvfb || { echo "no virtual display"; exit 1; }

DISPLAY=$N5_XVFB_DISPLAY "$@"
