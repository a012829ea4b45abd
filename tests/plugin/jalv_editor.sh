#!/usr/bin/env bash
# Loads the plug-in in a real LV2 host (jalv.gtk3) on a private JACK server with the dummy
# driver, on a private virtual display, and checks that the editor shows the faceplate.
set -euo pipefail
bundle_dir=$1; uri=$2; work=$3
rm -rf "$work"; mkdir -p "$work/home"
export HOME=$work/home JACK_DEFAULT_SERVER="n5host$$"

disp=""
for n in $(seq 260 360); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
[ -n "$disp" ] || { echo "no free display"; exit 1; }

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 & pids+=($!)
jackd --no-realtime -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 & pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$disp

LV2_PATH=$bundle_dir jalv.gtk3 "$uri" >"$work/jalv.log" 2>&1 & pids+=($!)

# The editor is up once the host's window has grown to hold it.
win=""; w=0
for _ in $(seq 900); do
    win=$(xdotool search --onlyvisible --name '^N-5$' 2>/dev/null | head -n 1 || true)
    if [ -n "$win" ]; then
        eval "$(xdotool getwindowgeometry --shell "$win")"
        w=$WIDTH
        [ "$WIDTH" -ge 736 ] && [ "$HEIGHT" -ge 420 ] && break
    fi
    sleep 0.1
done
[ -n "$win" ] && [ "$w" -ge 736 ] || { echo "FAIL: no editor window"; cat "$work/jalv.log"; exit 1; }
sleep 1
echo "editor window $WIDTH x $HEIGHT at $X,$Y"

import -window root "$work/shot.png"
# Count the faceplate's chassis-dark pixels in the lower half of the window.
dark=$(convert "$work/shot.png" -crop "${WIDTH}x$((HEIGHT / 2))+$X+$((Y + HEIGHT / 2))" +repage \
    -fuzz 4% -fill white -opaque 'rgb(19,20,23)' -fill black +opaque white -format "%[fx:mean]" info:)
echo "share of chassis pixels in the lower half: $dark"
awk -v d="$dark" 'BEGIN { exit !(d > 0.2) }' || { echo "FAIL: the faceplate is not shown"; exit 1; }
echo PASS
