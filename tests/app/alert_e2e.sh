#!/usr/bin/env bash
# alert_e2e.sh APP WORK TOOLS: the microphone alert shows once per refusal. The application is
# driven by a launch argument with a fresh HOME on a machine without any sound device (an empty
# ALSA configuration, and the JACK server it will look for not yet running):
#   - the first start is refused and the alert shows; OK closes it;
#   - the retry when the window becomes active again is refused without the alert;
#   - once fake-mic (from TOOLS) runs that server, the next activation starts listening;
#   - when the server goes away and the next retry is refused, the alert shows again.
# Screenshots stay in WORK.
set -euo pipefail
app=$1; work=$2; tools=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_begin "$work" "$tools"

# The server fake-mic will start for this HOME, looked for but absent for now.
: >"$work/no-devices.conf"
export ALSA_CONFIG_PATH=$work/no-devices.conf JACK_NO_START_SERVER=1
export JACK_DEFAULT_SERVER="fakemic$(printf '%s' "$HOME" | cksum | cut -d' ' -f1)"
e2e_sine "$work/a440.wav" 440
e2e_display

"$app" -x >"$work/app.log" 2>&1 &
pid=$!
E2E_PIDS+=("$pid")
e2e_window

# The alert's OK key, centred in the 919 x 642 window, and the MIC light.
ok_key=(380 345 160 20); mic_led=(881 11 26 26)
SHOT=$work/poll.png
alert_up() { [ "$(e2e_count "$SHOT" "${ok_key[@]}" "$BRASS")" -gt 1000 ]; }
alert_down() { ! alert_up; }
lit() { [ "$(e2e_count "$SHOT" "${mic_led[@]}" "$SIGNAL")" -gt 5 ]; }
unlit() { ! lit; }

# Focus away and back: the window becomes active again.
root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
activate()
{
    local w
    for w in "$WIN" "$root" "$WIN"; do
        xdotool windowfocus --sync "$w"
        sleep 0.3
    done
}

e2e_wait_for 20 alert_up || e2e_fail "no microphone alert"
cp "$SHOT" "$work/alert.png"
echo "alert: $work/alert.png"
xdotool mousemove --window "$WIN" 459 355 click 1
e2e_wait_for 5 alert_down || e2e_fail "OK did not close the alert"

activate
sleep 3
e2e_shot "$SHOT"
alert_up && e2e_fail "the alert showed again for an automatic retry"
cp "$SHOT" "$work/after-retry.png"
unlit || e2e_fail "listening without a device"

e2e_fake_mic "$work/a440.wav"
activate
e2e_wait_for 20 lit || e2e_fail "activation did not start listening once a device was there"
echo "listening after activation"

"$tools/fake-mic" stop "$HOME"
e2e_wait_for 20 unlit || e2e_fail "listening went on without the device"
activate
e2e_wait_for 20 alert_up || e2e_fail "no alert for a refusal after listening had worked"
cp "$SHOT" "$work/alert-again.png"
echo "alert again: $work/alert-again.png"

e2e_quit "$pid"
echo PASS
