#!/usr/bin/env bash
# Runs a command on a private virtual display: on_display.sh COMMAND [ARGS...]
set -euo pipefail

disp=""
for n in $(seq 260 360); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
[ -n "$disp" ] || { echo "no free display"; exit 1; }

Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done

DISPLAY=$disp "$@"
