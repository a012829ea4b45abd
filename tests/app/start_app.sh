#!/usr/bin/env bash
# Starts the application on a private virtual display with a fresh HOME (a first launch), checks
# the window's content size and place, that the welcome card dims the face after it, then asks it
# to quit and expects a clean exit.
set -euo pipefail
app=$1; work=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_fresh_home "$work"
trap e2e_cleanup EXIT
e2e_display

"$app" >"$work/app.log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

e2e_window
echo "window $WIDTH x $HEIGHT at $X,$Y"
[ "$WIDTH" = 919 ] && [ "$HEIGHT" = 642 ] || e2e_fail "expected 919 x 642"
[ "$X" = 181 ] && [ "$Y" = 129 ] || e2e_fail "expected the window centred on the 1280 x 900 screen"

# A first launch: the welcome card comes up over the face and dims it, the chassis included.
dimmed=""
for _ in $(seq 100); do
    e2e_shot "$work/shot.png"
    pixel=$(convert "$work/shot.png" -format "%[pixel:p{$((X + 4)),$((Y + HEIGHT - 4))}]" info:)
    case $pixel in
        "srgb(19,20,23)") sleep 0.1;;
        *) dimmed=yes; break;;
    esac
done
echo "bottom-left pixel: $pixel"
[ -n "$dimmed" ] || e2e_fail "the face was never dimmed by the welcome card"
IFS='(,)' read -r _ r g b _ <<<"$pixel"
[ "$r" -lt 19 ] && [ "$g" -lt 20 ] && [ "$b" -lt 23 ] && [ $((r + g + b)) -gt 0 ] ||
    e2e_fail "expected the chassis colour dimmed, not $pixel"
centre=$(convert "$work/shot.png" -format "%[pixel:p{$((X + WIDTH / 2)),$((Y + 2))}]" info:)
echo "top-centre pixel: $centre"
[ "$centre" != "$pixel" ] || e2e_fail "no gradient at the top"

e2e_quit "$pid"
wait "$pid" && status=0 || status=$?
echo "exit status $status"
[ "$status" = 0 ] || { cat "$work/app.log"; e2e_fail "unclean exit"; }
echo PASS
