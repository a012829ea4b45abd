# Sourced by the scripts that start a virtual display of their own.

# n5_xvfb [XVFB_OPTIONS...]: starts Xvfb (1280 x 900) in the background on a display it picks
# itself and names once it takes connections, so runs started at the same moment never share one.
# Sets N5_XVFB_PID and N5_XVFB_DISPLAY (":N"); false when no display came up within 10 s. What
# Xvfb says goes to N5_XVFB_LOG when it is set.
n5_xvfb()
{
    local named
    named=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp "$@" 3>"$named" >"${N5_XVFB_LOG:-/dev/null}" 2>&1 &
    N5_XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
    N5_XVFB_DISPLAY=:$(head -n 1 "$named")
    rm -f "$named"
    [ "$N5_XVFB_DISPLAY" != ":" ]
}
