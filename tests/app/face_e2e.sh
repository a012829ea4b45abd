#!/usr/bin/env bash
# face_e2e.sh APP WORK TOOLS: the application driven by a launch argument (no welcome), listening to
# a 440 Hz tone through fake-mic (from TOOLS) with a fresh HOME. Checks the window's size, the
# default face (header, tuner, key map, chords, neck), that the tuner shows the note in tune within
# 2 s of listening, that the rack label opens the tuning sheet, and that the first launch's window
# sizing is recorded. Screenshots stay in WORK.
set -euo pipefail
app=$1; work=$2; tools=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_begin "$work" "$tools"

e2e_sine "$work/a440.wav" 440
e2e_fake_mic "$work/a440.wav"
e2e_display

"$tools/fake-mic" run "$HOME" -- "$app" -x >"$work/app.log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")

e2e_window
echo "window $WIDTH x $HEIGHT at $X,$Y"
[ "$WIDTH" = 919 ] && [ "$HEIGHT" = 642 ] || e2e_fail "expected 919 x 642"

# Where the pieces are at 919 x 642 (the faceplate drawn at 77 %).
mic_led=(881 11 26 26); in_button=(849 11 26 26)

SHOT=$work/poll.png
lit() { [ "$(e2e_count "$SHOT" "${mic_led[@]}" "$SIGNAL")" -gt 5 ]; }

e2e_wait_for 20 lit || e2e_fail "the MIC light never came on"
e2e_wait_for 2 e2e_in_tune || { cp "$SHOT" "$work/not-in-tune.png"; e2e_fail "no note in tune within 2 s of listening"; }
face=$work/face.png
cp "$SHOT" "$face"
echo "in tune: $face"

# The chassis: plain far from the light, lighter at the top centre.
e2e_expect_count "$face" 2 600 6 40 "19 20 23" -eq 240 "plain chassis at the bottom left" 0
e2e_expect_count "$face" 440 0 40 3 "19 20 23" -eq 0 "lit chassis at the top centre" 0
e2e_expect_count "$face" 78 8 40 24 "$INK" -gt 50 "wordmark"
e2e_expect_count "$face" 440 14 80 20 "$LCD_BG" -gt 600 "rack label ground"
e2e_expect_count "$face" 440 18 80 12 "$BRASS" -gt 10 "rack label text"
e2e_expect_count "$face" "${in_button[@]}" "$SIGNAL" -eq 0 "IN light"
e2e_expect_count "$face" "${in_button[@]}" "$INK" -eq 0 "IN caption (dimmed)"
e2e_expect_count "$face" "${mic_led[@]}" "$SIGNAL" -gt 5 "MIC light"
e2e_expect_count "$face" 20 220 880 120 "$BRASS" -gt 200 "key map chips"
e2e_expect_count "$face" 20 370 880 50 "$PANEL" -gt 5000 "chords panel"
e2e_expect_count "$face" 20 480 880 160 "$BRASS" -gt 500 "neck dots"

# The rack label opens the tuning sheet over a dimmed face.
xdotool mousemove --window "$WIN" 480 24 click 1
sheet_up()
{
    [ "$(e2e_count "$SHOT" 78 8 40 24 "$INK")" -eq 0 ] &&
    [ "$(e2e_count "$SHOT" 150 200 620 50 "$BRASS")" -gt 500 ]
}
SHOT=$work/sheet.png
e2e_wait_for 5 sheet_up || e2e_fail "the tuning sheet did not open"
echo "tuning sheet: $SHOT"
e2e_expect_count "$SHOT" 150 200 620 50 "$BRASS" -gt 500 "the sheet's chips"

e2e_quit "$pid"
wait "$pid" && status=0 || status=$?
[ "$status" = 0 ] || { cat "$work/app.log"; e2e_fail "unclean exit $status"; }

# The first launch's window sizing is recorded, so later launches leave the window alone.
grep -q '<VALUE name="n5.desk.opened" val="bool:1"/>' "$HOME/.config/N-5/N-5.settings" ||
    e2e_fail "the first launch's window sizing was not recorded"
echo PASS
