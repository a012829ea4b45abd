#!/usr/bin/env bash
# Runs a command on a private virtual display: on_display.sh COMMAND [ARGS...]
# Xvfb picks a free display itself and names it once it takes connections, so runs started at
# the same moment never share one (nor does one end another's display when it finishes).
set -euo pipefail

named=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$named"' EXIT
for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
disp=$(head -n 1 "$named")
[ -n "$disp" ] || { echo "no virtual display"; exit 1; }

DISPLAY=:$disp "$@"
