#!/usr/bin/env bash
# listening_cpu.sh APP LV2_BUNDLE_DIR LV2_URI TOOLS [WORK]
# What listening costs: the application (APP, launched with -x), then the plug-in in jalv (the
# LV2 bundle in LV2_BUNDLE_DIR), each on a private virtual display with fake-mic (from TOOLS)
# playing a steady 440 Hz tone. Once the note shows, it lets the face settle and prints the
# process's CPU share over MEASURE_SECONDS (10) from /proc: with the tone at the default
# 919 x 642, in silence, and with the tone again at 1270 x 890. Beside each figure: the share of
# the process's message thread and of the X server; under it the busiest threads, each with how
# often a second it went to sleep (about how often it woke). It prints figures and never judges
# them; it fails only when it cannot measure. Work files (a screenshot after each period among
# them) stay in WORK, a temporary folder otherwise.
# With PROFILE_DIR set, perf (Debian's linux-perf) also samples each measured period into a file
# there; that costs the process a little, so take the figures from a run without it.
set -euo pipefail
app=$(realpath "$1"); bundle_dir=$(realpath "$2"); uri=$3; tools=$(realpath "$4"); work=${5:-}
measure_s=${MEASURE_SECONDS:-10}
settle_s=${SETTLE_SECONDS:-3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/support/e2e_lib.sh"

[ -n "$work" ] || { work=$(mktemp -d); trap 'rm -rf "$work"' EXIT; }
mkdir -p "$work"

# measure LABEL PID XPID: the shares over measure_s seconds as one line: the process's (user and
# system time from /proc/PID/stat, exited threads included), its message thread's and the X
# server's; then each thread that took 0.5 % or more (time on a CPU from schedstat).
measure()
{
    local perf_pid=""
    if [ -n "${PROFILE_DIR:-}" ]; then
        mkdir -p "$PROFILE_DIR"
        perf record -q -F 499 --call-graph dwarf -p "$2" -o "$PROFILE_DIR/$(echo "$1" | tr -c 'a-z0-9\n' _).data" -- sleep "$measure_s" 2>/dev/null &
        perf_pid=$!
    fi
    python3 - "$@" "$measure_s" <<'PY'
import os, sys, time

label, pid, xpid, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
tick = os.sysconf("SC_CLK_TCK")

def ticks(path):
    # The command name (field 2) may hold blanks: count the fields after its closing parenthesis.
    fields = open(path).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])

def threads():
    found = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            name = open(f"/proc/{pid}/task/{tid}/comm").read().strip()
            ns = int(open(f"/proc/{pid}/task/{tid}/schedstat").read().split()[0])
            status = dict(line.split(":", 1) for line in open(f"/proc/{pid}/task/{tid}/status"))
            found[tid] = (name, ns, int(status["voluntary_ctxt_switches"]))
        except (OSError, KeyError, ValueError):
            pass
    return found

t0, p0, m0, x0, th0 = time.monotonic(), ticks(f"/proc/{pid}/stat"), ticks(f"/proc/{pid}/task/{pid}/stat"), ticks(f"/proc/{xpid}/stat"), threads()
time.sleep(seconds)
t1, p1, m1, x1, th1 = time.monotonic(), ticks(f"/proc/{pid}/stat"), ticks(f"/proc/{pid}/task/{pid}/stat"), ticks(f"/proc/{xpid}/stat"), threads()

share = lambda t: 100.0 * t / tick / (t1 - t0)
print(f"{label:<34} {share(p1 - p0):5.1f} %   (message thread {share(m1 - m0):4.1f} %, X server {share(x1 - x0):4.1f} %)")
busy = []
for tid, (name, ns, sleeps) in th1.items():
    _, ns0, sleeps0 = th0.get(tid, (name, 0, 0))
    use = 100.0 * (ns - ns0) / 1e9 / (t1 - t0)
    if use >= 0.5:
        busy.append((use, "message thread" if tid == pid else name, (sleeps - sleeps0) / (t1 - t0)))
if busy:
    print("    threads (% of a core, times it slept a second):",
          ", ".join(f"{name} {use:.1f} ({wakes:.0f}/s)" for use, name, wakes in sorted(busy, reverse=True)))
PY
    [ -z "$perf_pid" ] || wait "$perf_pid" || true
}

# settle: waits until the face shows the note in tune (at most 30 s), then settle_s more.
settle()
{
    SHOT=$work/poll.png
    e2e_wait_for 30 e2e_in_tune || echo "($1: the note did not show in tune; measuring anyway)"
    sleep "$settle_s"
}

# resize WIDTH HEIGHT: gives the window a new size and waits until it has it.
resize()
{
    xdotool windowsize "$WIN" "$1" "$2"
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$WIN")"
        [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && break
        sleep 0.1
    done
    sleep "$settle_s"
}

# subject NAME COMMAND...: one deliverable from start to end.
subject()
{
    local name=$1 pid xpid; shift
    (
        e2e_begin "$work/$name" "$tools"
        e2e_sine "$work/$name/a440.wav" 440
        sox -n -r 48000 -c 1 -b 16 "$work/$name/silence.wav" trim 0 1
        "$tools/fake-mic" start "$HOME" "$work/$name/a440.wav" >/dev/null
        e2e_display
        xpid=${E2E_PIDS[0]}

        "$tools/fake-mic" run "$HOME" -- "$@" >"$work/$name/log.txt" 2>&1 &
        pid=$!
        E2E_PIDS+=("$pid")

        e2e_window
        # A host may show its window before the editor has given it its size.
        for _ in $(seq 20); do
            [ "$WIDTH" = 919 ] && [ "$HEIGHT" = 642 ] && break
            sleep 0.5
            eval "$(xdotool getwindowgeometry --shell "$WIN")"
        done

        # A screenshot after each period shows what was measured.
        settle "$name"
        measure "$name, tone, $WIDTH x $HEIGHT" "$pid" "$xpid"
        e2e_shot "$work/$name/tone-small.png"
        "$tools/fake-mic" play "$HOME" "$work/$name/silence.wav"
        sleep "$settle_s"
        measure "$name, silence, $WIDTH x $HEIGHT" "$pid" "$xpid"
        e2e_shot "$work/$name/silence-small.png"
        "$tools/fake-mic" play "$HOME" "$work/$name/a440.wav"
        resize 1270 890
        sleep "$settle_s"
        measure "$name, tone, $WIDTH x $HEIGHT" "$pid" "$xpid"
        e2e_shot "$work/$name/tone-large.png"
    )
}

echo "Listening cost: CPU share of one core over ${measure_s} s"
# Each in the background and waited for, so that a failure ends that one only (an errexit shell
# inside an || list would not stop at a failing step).
status=0
subject application "$app" -x &
wait $! || status=1
LV2_PATH=$bundle_dir subject plug-in jalv.gtk3 --no-menu "$uri" &
wait $! || status=1
exit $status
