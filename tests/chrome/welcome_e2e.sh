#!/usr/bin/env bash
# welcome_e2e.sh APP WORK TOOLS: a first launch with a fresh HOME and a 440 Hz tone from fake-mic
# (from TOOLS). The welcome card comes up shortly after the window and nothing listens behind
# it; START closes it, the settings file gains the flag and the tuner shows the note in tune. A
# second launch shows no card and listens at once. Screenshots stay in WORK.
set -euo pipefail
app=$1; work=$2; tools=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_begin "$work" "$tools"
settings=$HOME/.config/N-5/N-5.settings
flag='<VALUE name="hollin.welcome.N-5.v2" val="bool:1"/>'

e2e_sine "$work/a440.wav" 440
e2e_fake_mic "$work/a440.wav"
e2e_display

# Where the pieces are at 919 x 642: the card's START key, the MIC light.
start_key=(300 466 318 24); mic_led=(881 11 26 26)
SHOT=$work/poll.png
card_up() { [ "$(e2e_count "$SHOT" "${start_key[@]}" "$BRASS")" -gt 5000 ]; }
card_gone() { [ "$(e2e_count "$SHOT" "${start_key[@]}" "$BRASS")" -lt 500 ]; }
listening() { [ "$(e2e_count "$SHOT" "${mic_led[@]}" "$SIGNAL")" -gt 5 ]; }

launch()
{
    "$tools/fake-mic" run "$HOME" -- "$app" >"$work/app-$1.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^N-5$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    shown=$(date +%s%N)
    e2e_window
}

quit() { e2e_quit_cleanly "$pid" "$work/app-$1.log"; }

# First launch.
launch first
e2e_wait_for 10 card_up || e2e_fail "no welcome card"
ms=$(( ($(date +%s%N) - shown) / 1000000 ))
cp "$SHOT" "$work/card.png"
echo "welcome card $ms ms after the window: $work/card.png"
# The 0.6 s delay itself is timed in the unit tests; here a loaded machine gets some slack.
[ "$ms" -lt 5000 ] || e2e_fail "the card came up $ms ms after the window"
! grep -qF "$flag" "$settings" 2>/dev/null || e2e_fail "the flag was stored before START"
# Nothing listens until START opens the door.
sleep 1
e2e_shot "$SHOT"
! listening || e2e_fail "listening began behind the card"

xdotool mousemove --window "$WIN" 459 478 click 1
e2e_wait_for 5 card_gone || e2e_fail "START did not close the card"
e2e_wait_for 10 e2e_in_tune || { cp "$SHOT" "$work/not-in-tune.png"; e2e_fail "no note in tune after START"; }
cp "$SHOT" "$work/after-start.png"
echo "in tune after START: $work/after-start.png"
listening || e2e_fail "the MIC light is off"
grep -qF "$flag" "$settings" || e2e_fail "START did not store the flag"
quit first

# Second launch: no card, listening at once.
launch second
end=$(( $(date +%s) + 3 ))
while [ "$(date +%s)" -lt "$end" ]; do
    e2e_shot "$SHOT"
    card_up && { cp "$SHOT" "$work/second-card.png"; e2e_fail "the card came up again"; }
    sleep 0.2
done
e2e_wait_for 10 e2e_in_tune || { cp "$SHOT" "$work/second-not-in-tune.png"; e2e_fail "the second launch does not listen"; }
cp "$SHOT" "$work/second.png"
echo "second launch, no card: $work/second.png"
quit second
echo PASS
