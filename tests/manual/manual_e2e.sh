#!/usr/bin/env bash
# manual_e2e.sh APP WORK TOOLS: a first launch with a fresh HOME and fake-mic (from TOOLS). READ
# THE FIELD MANUAL on the welcome card opens the field manual a moment later and the found flag
# is stored; the wheel scrolls it to a chapter; a click in the search field and typed keys search
# and highlight; Escape closes it; the N-5 mark opens it again at the top with an empty search.
# Screenshots stay in WORK.
set -euo pipefail
app=$1; work=$2; tools=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_begin "$work" "$tools"
settings=$HOME/.config/N-5/N-5.settings

e2e_sine "$work/a440.wav" 440
e2e_fake_mic "$work/a440.wav"
e2e_display

"$tools/fake-mic" run "$HOME" -- "$app" >"$work/app.log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_window

# Where the pieces are at 919 x 642, in window points: the welcome card's keys; the manual's
# caption under its wordmark, its search field and the thesis's accent bar; the MIC light.
start_key=(300 466 318 24); read_key=(459 524)
caption=(110 48 110 18); search_field=(459 58); accent_bar=(114 112 3 50); mic_led=(881 11 26 26)
column=(0 100 911 540)

SHOT=$work/poll.png
card_up() { [ "$(e2e_count "$SHOT" "${start_key[@]}" "$BRASS")" -gt 5000 ]; }
manual_up() { [ "$(e2e_count "$SHOT" "${caption[@]}" "$BRASS")" -gt 40 ]; }
manual_gone() { [ "$(e2e_count "$SHOT" "${caption[@]}" "$BRASS")" -lt 5 ]; }
at_top() { [ "$(e2e_count "$SHOT" "${accent_bar[@]}" "$BRASS")" -gt 60 ]; }

e2e_wait_for 10 card_up || e2e_fail "no welcome card"
xdotool mousemove --window "$WIN" "${read_key[@]}" click 1
e2e_wait_for 10 manual_up || { cp "$SHOT" "$work/no-manual.png"; e2e_fail "READ THE FIELD MANUAL did not open the manual"; }
e2e_wait_for 5 at_top || e2e_fail "the manual did not open at the top"
cp "$SHOT" "$work/top.png"
echo "the manual, from the welcome: $work/top.png"
grep -qF '<VALUE name="hollin.manual.found.v1" val="bool:1"/>' "$settings" || e2e_fail "the found flag was not stored"

# The wheel scrolls the column down to a chapter.
xdotool mousemove --window "$WIN" 459 400
for _ in $(seq 6); do xdotool click 5; sleep 0.05; done
moved() { ! at_top; }
e2e_wait_for 5 moved || e2e_fail "the wheel did not scroll the book"
cp "$SHOT" "$work/chapter.png"
echo "scrolled: $work/chapter.png"

# A click in the search field and typed keys: the matches, highlighted in brass.
xdotool mousemove --window "$WIN" "${search_field[@]}" click 1
sleep 0.3
xdotool type --delay 60 capo
highlighted() { [ "$(e2e_count "$SHOT" "${column[@]}" "$BRASS")" -gt 600 ]; }
e2e_wait_for 5 highlighted || { cp "$SHOT" "$work/no-search.png"; e2e_fail "typing did not search"; }
cp "$SHOT" "$work/search.png"
echo "searching for capo: $work/search.png"

# Escape closes; the face and its MIC light are back.
xdotool key Escape
e2e_wait_for 5 manual_gone || e2e_fail "Escape did not close the manual"
listening() { [ "$(e2e_count "$SHOT" "${mic_led[@]}" "$SIGNAL")" -gt 5 ]; }
e2e_wait_for 10 listening || e2e_fail "the face is not back listening"

# The N-5 mark opens it again, fresh: at the top, no search (the column shows the whole book).
xdotool mousemove --window "$WIN" 100 24 click 1
e2e_wait_for 5 manual_up || e2e_fail "the N-5 mark did not open the manual"
e2e_wait_for 5 at_top || { cp "$SHOT" "$work/not-fresh.png"; e2e_fail "the manual did not open again at the top"; }
cp "$SHOT" "$work/again.png"
echo "opened again: $work/again.png"
xdotool key Escape
e2e_wait_for 5 manual_gone || e2e_fail "Escape did not close the manual the second time"

e2e_quit "$pid"
wait "$pid" && status=0 || status=$?
[ "$status" = 0 ] || { cat "$work/app.log"; e2e_fail "unclean exit $status"; }
echo PASS
