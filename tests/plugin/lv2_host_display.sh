#!/usr/bin/env bash
# lv2_host_display.sh TESTS_DIR WORK: CTest runs the LV2 host program's cases from TESTS_DIR, as
# the suite runs them, from a shell whose DISPLAY names a throw-away virtual display. The run must
# be green, and no process of it may connect to that display: Xvfb's log names any that does, and
# the display is stopped there and then, as when another test's display ends under a run.
set -euo pipefail
tests_dir=$1; work=$2
source "$(dirname "$0")/../support/xvfb_lib.sh"

rm -rf "$work"; mkdir -p "$work"
# Level 2: Xvfb logs every client that connects.
N5_XVFB_LOG=$work/xvfb.log
trap 'kill "$N5_XVFB_PID" 2>/dev/null || true' EXIT
n5_xvfb -audit 2 || { echo "FAIL: no virtual display"; exit 1; }
echo "throw-away display $N5_XVFB_DISPLAY"

DISPLAY=$N5_XVFB_DISPLAY ctest --test-dir "$tests_dir" --tests-regex '^Lv2Host\.' --output-on-failure >"$work/ctest.log" 2>&1 &
run=$!
connected=""
while kill -0 "$run" 2>/dev/null; do
    if [ -z "$connected" ] && grep -q ' connected from' "$N5_XVFB_LOG"; then
        connected=yes
        kill "$N5_XVFB_PID"
    fi
    sleep 0.05
done
wait "$run" && status=0 || status=$?
cat "$work/ctest.log"
grep -q ' connected from' "$N5_XVFB_LOG" && connected=yes

[ -z "$connected" ] || { grep ' connected from' "$N5_XVFB_LOG"; echo "FAIL: a process of the run connected to $N5_XVFB_DISPLAY"; exit 1; }
[ "$status" = 0 ] || { echo "FAIL: the run ended with $status"; exit 1; }
grep -q 'tests passed' "$work/ctest.log" && ! grep -q 'No tests were found' "$work/ctest.log" || { echo "FAIL: no cases ran"; exit 1; }
echo PASS
