# Sourced by the application's end-to-end scripts: a private virtual display, the N-5 window and
# pixel checks on screenshots. Coordinates are window points from the window's top-left corner.

# The faceplate's palette, as "r g b".
INK="233 230 223"
BRASS="209 164 77"
SIGNAL="92 204 120"
LED_RED="255 69 58"
LCD_BG="5 13 7"
LCD_GREEN="117 255 160"
PANEL="30 33 38"

# Where the tuner's pieces are in a 919 x 642 face (the faceplate drawn at 77 %), as "x y w h".
METER_CENTRE=(440 85 40 18); METER=(380 85 160 18); NOTE=(430 120 60 50)

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"

E2E_PIDS=()

e2e_fail() { echo "FAIL: $*"; exit 1; }

# e2e_cleanup: ends what the script started, the newest first, each gone (or killed) before the
# next: a JACK client must leave before its server, or the server can hang and every JACK program
# on the machine with it.
e2e_cleanup()
{
    local i p
    for (( i = ${#E2E_PIDS[@]} - 1; i >= 0; i-- )); do
        p=${E2E_PIDS[$i]}
        kill "$p" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$p" 2>/dev/null || true
    done
}

# e2e_display: starts Xvfb (1280 x 900) on a free display and exports DISPLAY.
e2e_display()
{
    n5_xvfb || e2e_fail "no virtual display"
    E2E_PIDS+=("$N5_XVFB_PID")
    export DISPLAY=$N5_XVFB_DISPLAY
}

# e2e_window: waits up to 30 s for the visible window named N-5 to hold its place and size for a
# second (the window system may see a window before it takes its size); sets WIN, X, Y, WIDTH,
# HEIGHT.
e2e_window()
{
    local last="" now="" steady=0
    for _ in $(seq 150); do
        WIN=$(xdotool search --onlyvisible --name '^N-5$' 2>/dev/null | head -n 1 || true)
        now=""
        [ -n "$WIN" ] && now="$WIN $(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null | tr '\n' ' ' || true)"
        if [ -n "$WIN" ] && [ "$now" = "$last" ]; then steady=$((steady + 1)); else steady=0; fi
        [ "$steady" -ge 5 ] && break
        last=$now
        sleep 0.2
    done
    [ "$steady" -ge 5 ] || e2e_fail "no steady window named N-5"
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

# e2e_shot FILE: the whole screen.
e2e_shot() { import -window root "$1"; }

# e2e_count FILE X Y W H "R G B" [TOLERANCE]: how many pixels of the window rectangle lie within
# TOLERANCE (default 24) of the colour on every channel.
e2e_count()
{
    local file=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 tol=${7:-24}
    convert "$file" -crop "${w}x${h}+$((X + x))+$((Y + y))" +repage -depth 8 txt:- |
        awk -v c="$colour" -v t="$tol" '
            BEGIN { split (c, want, " ") }
            NR > 1 {
                line = $0
                if (sub (/^[^(]*\(/, "", line) == 0) next
                split (line, v, /[,)]/)
                ok = 1
                for (i = 1; i <= 3; i++) { d = v[i] - want[i]; if (d < 0) d = -d; if (d > t) ok = 0 }
                n += ok
            }
            END { print n + 0 }'
}

# e2e_expect_count FILE X Y W H "R G B" OP N WHAT [TOLERANCE]: fails unless the count compares
# with N.
e2e_expect_count()
{
    local n
    n=$(e2e_count "$1" "$2" "$3" "$4" "$5" "$6" "${10:-24}")
    echo "$9: $n pixels"
    case $7 in
        -gt) [ "$n" -gt "$8" ] || e2e_fail "$9: expected more than $8 pixels of ($6), found $n";;
        -eq) [ "$n" -eq "$8" ] || e2e_fail "$9: expected $8 pixels of ($6), found $n";;
        -lt) [ "$n" -lt "$8" ] || e2e_fail "$9: expected fewer than $8 pixels of ($6), found $n";;
    esac
}

# e2e_wait_for SECONDS COMMAND...: runs COMMAND on fresh screenshots ($SHOT) until it succeeds.
e2e_wait_for()
{
    local limit=$1; shift
    local end=$(( $(date +%s%N) + limit * 1000000000 ))
    while :; do
        e2e_shot "$SHOT"
        if "$@" >/dev/null 2>&1; then return 0; fi
        [ "$(date +%s%N)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# e2e_in_tune: the screenshot $SHOT shows a note in tune: the meter's centre and the note lit,
# no red on the meter.
e2e_in_tune()
{
    [ "$(e2e_count "$SHOT" "${METER_CENTRE[@]}" "$SIGNAL")" -gt 100 ] &&
    [ "$(e2e_count "$SHOT" "${METER[@]}" "$LED_RED")" -eq 0 ] &&
    [ "$(e2e_count "$SHOT" "${NOTE[@]}" "$SIGNAL")" -gt 100 ]
}

# e2e_fresh_home WORK: an empty WORK folder with a fresh HOME inside it.
e2e_fresh_home()
{
    rm -rf "$1"; mkdir -p "$1/home"
    export HOME=$1/home
}

# e2e_begin WORK TOOLS: a fresh HOME in WORK; at exit, ends everything the script started and
# then fake-mic (from TOOLS) for that HOME if it runs.
e2e_begin()
{
    e2e_fresh_home "$1"
    E2E_TOOLS=$2
    trap 'e2e_cleanup; "$E2E_TOOLS/fake-mic" stop "$HOME" >/dev/null 2>&1 || true' EXIT
}

# e2e_fake_mic AUDIO_FILE: starts fake-mic (from TOOLS) for this HOME, looping the file into the
# microphone. A JACK client can wait without end on a server starved of time (seen once, as eight
# tests started at one moment), so each try has a deadline, and a second follows the first, stopped.
e2e_fake_mic()
{
    local try
    for try in 1 2; do
        timeout 60 "$E2E_TOOLS/fake-mic" start "$HOME" "$1" > /dev/null && return 0
        echo "fake-mic did not start (try $try)" >&2
        "$E2E_TOOLS/fake-mic" stop "$HOME" > /dev/null 2>&1 || true
    done
    e2e_fail "fake-mic did not start"
}

# e2e_sine FILE HZ: one second of a sine (whole periods, so that a loop has no seam), 48 kHz mono.
e2e_sine() { sox -n -r 48000 -c 1 -b 16 "$1" synth 1 sine "$2" vol 0.5; }

# e2e_quit PID: asks the application to quit and expects it gone within 5 s; cleanup forgets it,
# since its number may soon be another process's.
e2e_quit()
{
    local i
    kill -INT "$1"
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then e2e_fail "did not quit"; fi
    for i in "${!E2E_PIDS[@]}"; do
        [ "${E2E_PIDS[$i]}" != "$1" ] || unset 'E2E_PIDS[i]'
    done
    E2E_PIDS=("${E2E_PIDS[@]}")
}

# e2e_quit_cleanly PID LOG: e2e_quit, then expects exit status 0 (else shows LOG and fails).
e2e_quit_cleanly()
{
    local status
    e2e_quit "$1"
    wait "$1" && status=0 || status=$?
    [ "$status" = 0 ] || { cat "$2"; e2e_fail "unclean exit $status"; }
}
