#!/usr/bin/env bash
# Starts the application on a private virtual display with a fresh HOME (a first launch), checks
# the window's content size and place, that the welcome card dims the face after it, then asks it
# to quit and expects a clean exit.
set -euo pipefail
app=$1; work=$2
rm -rf "$work"; mkdir -p "$work/home"
export HOME=$work/home

disp=""
for n in $(seq 150 250); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=":$n"; break; fi
done
[ -n "$disp" ] || { echo "no free display"; exit 1; }
Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "${pid:-}" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
export DISPLAY=$disp

"$app" >"$work/app.log" 2>&1 &
pid=$!

win=""
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^N-5$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "FAIL: no window named N-5"; cat "$work/app.log"; exit 1; }
sleep 1

eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $WIDTH x $HEIGHT at $X,$Y"
[ "$WIDTH" = 919 ] && [ "$HEIGHT" = 642 ] || { echo "FAIL: expected 919 x 642"; exit 1; }

[ "$X" = 181 ] && [ "$Y" = 129 ] || { echo "FAIL: expected the window centred on the 1280 x 900 screen"; exit 1; }

# A first launch: the welcome card comes up over the face and dims it, the chassis included.
dimmed=""
for _ in $(seq 100); do
    import -window root "$work/shot.png"
    pixel=$(convert "$work/shot.png" -format "%[pixel:p{$((X + 4)),$((Y + HEIGHT - 4))}]" info:)
    case $pixel in
        "srgb(19,20,23)") sleep 0.1;;
        *) dimmed=yes; break;;
    esac
done
echo "bottom-left pixel: $pixel"
[ -n "$dimmed" ] || { echo "FAIL: the face was never dimmed by the welcome card"; exit 1; }
IFS='(,)' read -r _ r g b _ <<<"$pixel"
[ "$r" -lt 19 ] && [ "$g" -lt 20 ] && [ "$b" -lt 23 ] && [ $((r + g + b)) -gt 0 ] ||
    { echo "FAIL: expected the chassis colour dimmed, not $pixel"; exit 1; }
centre=$(convert "$work/shot.png" -format "%[pixel:p{$((X + WIDTH / 2)),$((Y + 2))}]" info:)
echo "top-centre pixel: $centre"
[ "$centre" != "$pixel" ] || { echo "FAIL: no gradient at the top"; exit 1; }

kill -INT "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: did not quit"; exit 1; fi
wait "$pid" && status=0 || status=$?
echo "exit status $status"
[ "$status" = 0 ] || { echo "FAIL: unclean exit"; cat "$work/app.log"; exit 1; }
echo PASS
