#!/usr/bin/env bash
# jalv_editor.sh BUNDLE_DIR URI WORK TOOLS: the plug-in in a real LV2 host (jalv.gtk3) on a
# private virtual display, its inputs fed a 440 Hz tone by fake-mic (from TOOLS). Checks that the
# editor shows the faceplate, and that with DETECT on the tuner shows the note in tune.
# Screenshots stay in WORK.
set -euo pipefail
bundle_dir=$1; uri=$2; work=$3; tools=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_begin "$work" "$tools"

e2e_sine "$work/a440.wav" 440
e2e_fake_mic "$work/a440.wav"
e2e_display

# No menu: the editor fills the host's window from its top-left corner.
LV2_PATH=$bundle_dir "$tools/fake-mic" run "$HOME" -- jalv.gtk3 --no-menu "$uri" >"$work/jalv.log" 2>&1 &
E2E_PIDS+=($!)

# The host may show its window before the editor has given it its size.
for _ in $(seq 10); do
    e2e_window
    [ "$WIDTH" = 919 ] && [ "$HEIGHT" = 642 ] && break
    sleep 0.5
done
echo "editor window $WIDTH x $HEIGHT at $X,$Y"
[ "$WIDTH" = 919 ] && [ "$HEIGHT" = 642 ] || { cat "$work/jalv.log"; e2e_fail "expected the editor at its preferred 919 x 642"; }

face=$work/shot.png
e2e_shot "$face"
# The faceplate's chassis fills much of the lower half.
dark=$(convert "$face" -crop "${WIDTH}x$((HEIGHT / 2))+$X+$((Y + HEIGHT / 2))" +repage \
    -fuzz 4% -fill white -opaque 'rgb(19,20,23)' -fill black +opaque white -format "%[fx:mean]" info:)
echo "share of chassis pixels in the lower half: $dark"
awk -v d="$dark" 'BEGIN { exit !(d > 0.2) }' || e2e_fail "the faceplate is not shown"
e2e_expect_count "$face" 20 220 880 120 "$BRASS" -gt 200 "key map chips"
e2e_expect_count "$face" 20 480 880 160 "$BRASS" -gt 500 "neck dots"

# The tuner's pieces are where they are in the application's 919 x 642 window.
detect=(852 58 46 16)

SHOT=$work/poll.png
# The host's audio reaches the face whether or not DETECT is on; DETECT starts listening and key
# detection.
e2e_expect_count "$face" "${detect[@]}" "$BRASS" -lt 5 "DETECT off"
xdotool mousemove --window "$WIN" 875 66 click 1
detect_on() { [ "$(e2e_count "$SHOT" "${detect[@]}" "$BRASS")" -gt 20 ]; }
e2e_wait_for 10 detect_on || e2e_fail "DETECT did not switch on"
e2e_wait_for 10 e2e_in_tune || { cp "$SHOT" "$work/not-in-tune.png"; cat "$work/jalv.log"; e2e_fail "no note in tune within 10 s of DETECT"; }
cp "$SHOT" "$work/detect.png"
echo "in tune with DETECT on: $work/detect.png"
echo PASS
