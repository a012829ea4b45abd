#!/usr/bin/env bash
# update_e2e.sh TREE GALLERY WORK TOOLS: the application installed from the build tree TREE in a
# folder of its own (build 12, with an update key) against a loopback feed. The quiet check after the start
# shows "1.1 IS READY"; LATER stores the put-off build and the next start stays quiet; the
# header's right-click menu holds "Check for Updates…" and its check goes "ASKING THE SITE…",
# then "UP TO DATE". Quitting while a check waits for the feed ends cleanly. Then the menu offers
# 1.1 again, UPDATE AND REOPEN brings down its signed archive, the application ends and comes
# back as build 13 from the same folder, named N-5 as ps and pgrep show it, its plug-in bundles
# 13's, with nothing left over, and says so on its card. The
# cards on screen are compared with GALLERY's renderings of the same cards. Screenshots stay in
# WORK.
set -euo pipefail
tree=$1; gallery=$2; work=$3; tools=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e_lib.sh"

e2e_begin "$work" "$tools"
"$gallery" "$work/expected" --e2e > /dev/null || e2e_fail "no expected cards"

# Install folders laid out by cmake --install, with a throw-away key: build 12 installed, and
# build 13 as a signed release on the site.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2> /dev/null
key=$(openssl pkey -in "$work/key.pem" -pubout -outform DER | tail -c 32 | base64 -w0)
lay_out()
{
    cmake --install "$tree" --prefix "$1" > /dev/null || e2e_fail "cmake --install $tree"
    printf '{"identifier": "audio.hollin.n-5", "shortVersion": "1.0.0", "build": "%s", "updateKey": "%s"}\n' "$2" "$key" > "$1/bundle.json"
}
folder=$work/Apps/N-5
lay_out "$folder" 12
mkdir -p "$work/site" "$work/release" "$work/tmp"
lay_out "$work/release/N-5" 13
# Both come from one tree: build 12's plug-in is told apart by a byte more at its libraries' end.
for f in LICENSE N-5.desktop lib/lv2/N-5.lv2/manifest.ttl lib/vst3/N-5.vst3/Contents/x86_64-linux/N-5.so; do
    [ -f "$folder/$f" ] || e2e_fail "no $f in the install folder"
done
mapfile -t libraries < <(find "$folder/lib" -name '*.so')
[ ${#libraries[@]} = 2 ] || e2e_fail "not one library in each plug-in bundle: ${libraries[*]}"
for f in "${libraries[@]}"; do printf '\0' >> "$f"; done
diff -r -q "$folder/lib" "$work/release/N-5/lib" > /dev/null && e2e_fail "build 12's plug-in is 13's"
# The fastest level: the debug build's program is large, and the test is about the update.
archive=$work/site/N-5-1.1-13.tar.xz
tar -C "$work/release" -c N-5 | xz -0 > "$archive"
{
    echo "$key" | base64 -d | sha256sum | head -c 16
    echo
    openssl pkeyutl -sign -inkey "$work/key.pem" -rawin -in "$archive" | base64 -w0
    echo
} > "$archive.sig"
export TMPDIR=$work/tmp

# The feed, two seconds late, so that the card is seen asking; the server logs each answer.
feed() { printf '{"n-5": {"version": "%s", "build": "%s", "dmg": "http://127.0.0.1:%s/N-5-1.1-13.tar.xz"}}\n' "$1" "$2" "${port:-0}" > "$work/site/updates.json"; }
answers=$work/answers.log
: > "$answers"
coproc SERVER { exec python3 "$here/../update/serve.py" "$work/site" --log "$answers"; }
E2E_PIDS+=("$SERVER_PID")
read -r -t 30 port <&"${SERVER[0]}" || e2e_fail "the feed server gave no port"
feed 1.1 13

# The welcome was passed before; the feed is the loopback one.
settings=$HOME/.config/N-5/N-5.settings
mkdir -p "$(dirname "$settings")"
cat > "$settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="hollin.welcome.N-5.v2" val="bool:1"/>
  <VALUE name="hollin.updateFeed" val="string:http://127.0.0.1:$port/slow/updates.json"/>
</PROPERTIES>
XML

e2e_sine "$work/a440.wav" 440
e2e_fake_mic "$work/a440.wav"
e2e_display

# Where a card's panel is in the expected rendering (919 x 642, as the window's content): the
# box of its ground colour, as "W H X Y".
panel_box() { convert "$work/expected/e2e-$1.png" -fill black +opaque "rgb(30,33,38)" -fill white -opaque "rgb(30,33,38)" -format '%@' info: | tr 'x+' '  '; }

# shows CARD: the screenshot's panel, inside its rounded corners, is the expected card's.
SHOT=$work/poll.png
shows()
{
    local w h x y diff
    read -r w h x y <<< "$(panel_box "$1")"
    local crop="$((w - 24))x$((h - 24))+$((x + 12))+$((y + 12))"
    convert "$SHOT" -crop "919x642+$X+$Y" +repage -crop "$crop" +repage "$work/seen.png"
    convert "$work/expected/e2e-$1.png" -crop "$crop" +repage "$work/want.png"
    diff=$(compare -metric AE -fuzz 8% "$work/seen.png" "$work/want.png" null: 2>&1) || true
    [ "${diff%% *}" -lt 40 ] 2> /dev/null
}
# No card: the chassis in the bottom-left corner is not dimmed.
no_card() { [ "$(e2e_count "$SHOT" 2 630 10 10 "19 20 23" 2)" -eq 100 ]; }

launch()
{
    "$tools/fake-mic" run "$HOME" -- "$folder/bin/N-5" > "$work/app-$1.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    e2e_window
}

quit() { e2e_quit_cleanly "$pid" "$work/app-$1.log"; }

# First start: the quiet check offers 1.1.
launch first
e2e_wait_for 20 shows ready || { cp "$SHOT" "$work/no-ready.png"; e2e_fail "no 1.1 IS READY card (see no-ready.png)"; }
cp "$SHOT" "$work/ready.png"
echo "1.1 IS READY: $work/ready.png"

# LATER: left of the lit key.
read -r kw kh kx ky <<< "$(convert "$work/expected/e2e-ready.png" -fill black +opaque "rgb(209,164,77)" -fill white -opaque "rgb(209,164,77)" -format '%@' info: | tr 'x+' '  ')"
xdotool mousemove --window "$WIN" $((kx - 38)) $((ky + kh / 2)) click 1
e2e_wait_for 5 no_card || e2e_fail "LATER did not close the card"
grep -qF '<VALUE name="hollin.updatePutOff" val="string:13"/>' "$settings" || e2e_fail "LATER did not store build 13"
quit first

# Second start: the same release, put off: no card, even after the feed has answered.
: > "$answers"
launch second
e2e_wait_for 20 grep -q . "$answers" || e2e_fail "the second start did not ask the feed"
end=$(( $(date +%s) + 2 ))
while [ "$(date +%s)" -lt "$end" ]; do
    e2e_shot "$SHOT"
    no_card || { cp "$SHOT" "$work/put-off-card.png"; e2e_fail "a card came up for the put-off build"; }
    sleep 0.2
done
echo "put off: no card"

# The header's menu: "Check for Updates…" asks the site, which now lists nothing newer.
feed 1.0.0 12
under_menu() { convert "$SHOT" -crop "200x30+$((X + 232))+$((Y + 24))" +repage -format '%#' info:; }
check_for_updates()
{
    local before
    e2e_shot "$SHOT"
    before=$(under_menu)
    menu_up() { [ "$(under_menu)" != "$before" ]; }
    xdotool mousemove --window "$WIN" 230 22 click 3
    e2e_wait_for 5 menu_up || e2e_fail "no menu on the header"
    cp "$SHOT" "$work/menu.png"
    xdotool key Down Return
}
check_for_updates
e2e_wait_for 5 shows looking || { cp "$SHOT" "$work/no-looking.png"; e2e_fail "no ASKING THE SITE… card"; }
cp "$SHOT" "$work/looking.png"
e2e_wait_for 10 shows current || { cp "$SHOT" "$work/no-current.png"; e2e_fail "no UP TO DATE card"; }
cp "$SHOT" "$work/current.png"
echo "ASKING THE SITE… then UP TO DATE: $work/looking.png, $work/current.png"
quit second

# Quitting while the quiet check waits for the feed: a clean exit at once.
launch third
quit third
echo "quit during the check: clean"

# The menu check offers the put-off release all the same; UPDATE AND REOPEN installs it.
feed 1.1 13
launch fourth
check_for_updates
e2e_wait_for 10 shows ready || { cp "$SHOT" "$work/no-menu-ready.png"; e2e_fail "the menu check did not offer 1.1"; }
xdotool mousemove --window "$WIN" $((kx + kw / 2)) $((ky + kh / 2)) click 1
for _ in $(seq 300); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
wait "$pid" && status=0 || status=$?
[ "$status" = 0 ] || { cat "$work/app-fourth.log"; e2e_fail "build 12 did not end cleanly ($status)"; }
E2E_PIDS=("${E2E_PIDS[@]/$pid}")

# Build 13 comes back in the same folder, started by the swap helper.
running_from_folder() { pgrep -f "^$folder/bin/N-5\$" | head -n 1; }
for _ in $(seq 300); do pid=$(running_from_folder) && [ -n "$pid" ] && break; sleep 0.1; done
[ -n "$pid" ] || e2e_fail "build 13 did not start"
E2E_PIDS+=("$pid")
# Named as when started by its path, though the helper starts it from the file it opened.
e2e_window
[ "$(cat "/proc/$pid/comm")" = N-5 ] || e2e_fail "build 13 is named '$(cat "/proc/$pid/comm")', not N-5"
pgrep -x N-5 | grep -qx "$pid" || e2e_fail "pgrep -x N-5 does not find build 13"
grep -q '"build": "13"' "$folder/bundle.json" || e2e_fail "the folder does not hold build 13"
diff -r "$folder/lib" "$work/release/N-5/lib" || e2e_fail "the plug-in bundles in the folder are not build 13's"
[ "$(ls -A "$work/Apps")" = "N-5" ] || e2e_fail "left beside the folder: $(ls -A "$work/Apps")"
[ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "left in the temporary folder: $(ls -A "$TMPDIR")"
check_for_updates
e2e_wait_for 10 shows current-13 || { cp "$SHOT" "$work/no-current-13.png"; e2e_fail "build 13 does not say it is up to date"; }
cp "$SHOT" "$work/updated.png"
echo "updated to build 13 and reopened: $work/updated.png"
e2e_quit "$pid"
echo PASS
