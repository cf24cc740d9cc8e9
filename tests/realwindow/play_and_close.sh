#!/usr/bin/env bash
# Starts the real program in a real X window (Xvfb, 800 x 600), opens
# "Picture Pairs" with a real click, turns a card, closes the board and the
# menu with real clicks, and checks that the program ended cleanly and left no
# tune file behind; then starts it again and ends it with SIGTERM.
#   play_and_close.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program="$1"
screenshots="${2:-}"
if [ -z "${KIPPAMOO_INSIDE_XVFB:-}" ]; then
    export KIPPAMOO_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

workdir="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$workdir"' EXIT
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy # Xvfb has no sound card

fail() { echo "FAIL: $*" >&2; exit 1; }
region() { import -window root -crop "$1" -depth 8 rgb:- | md5sum; }
wait_for_window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

cd "$workdir"
"$program" &
pid=$!

menu="$(wait_for_window '^Kippamoo$')" || fail "the main menu did not appear"
eval "$(xdotool getwindowgeometry --shell "$menu")"
[ "$WIDTH" -eq 594 ] && [ "$HEIGHT" -eq 450 ] || fail "the menu is ${WIDTH}x${HEIGHT}, not 594x450"
[ "$X" -eq 103 ] && [ "$Y" -eq 75 ] || fail "the menu is at $X,$Y, not centred at 103,75"
# The program's icon, for the window list and the task bar.
xprop -id "$menu" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the menu does not carry the 32 x 32 program icon"

# "Pictures" is the top game button, 201 x 33 at (384, 4).
xdotool mousemove --sync --window "$menu" 484 20 click 1
board="$(wait_for_window '^Pairs$')" || fail "the picture-pairs board did not open"
sleep 0.5 # let it paint
eval "$(xdotool getwindowgeometry --shell "$board")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "the board is ${WIDTH}x${HEIGHT}, not full screen"

# The first card lies at (15, 50); turning it changes what it shows.
before="$(region 126x126+15+50)"
xdotool mousemove --sync 78 113 click 1
sleep 0.3
after="$(region 126x126+15+50)"
[ "$before" != "$after" ] || fail "pressing the first card did not turn it"
[ -n "$screenshots" ] && import -window root "$screenshots/board.png"

# The close cross at the top right, 49 x 49, 2 px from the right edge.
xdotool mousemove --sync 773 24 click 1
timeout 10 bash -c "while xdotool search --onlyvisible --name '^Pairs$' >/dev/null; do sleep 0.1; done" \
    || fail "the board did not close"

# "Close" on the menu, 89 x 37 at (496, 408).
xdotool mousemove --sync --window "$menu" 540 426 click 1
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Close"
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
[ ! -e "$workdir/kippamoo.mid" ] || fail "the tune file was left behind"

# Ended by a signal (Ctrl-C, a logout), it shuts down just as cleanly.
"$program" &
pid=$!
wait_for_window '^Kippamoo$' >/dev/null || fail "the main menu did not appear the second time"
# The first tune starts right after the menu's first paint; built with the
# sanitizers, on a busy machine, that can take a few seconds.
timeout 20 bash -c "until [ -e '$workdir/kippamoo.mid' ]; do sleep 0.1; done" \
    || fail "no tune file while the program runs"
kill -TERM "$pid"
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "after SIGTERM the program exited with status $status"
[ ! -e "$workdir/kippamoo.mid" ] || fail "after SIGTERM the tune file was left behind"
echo "2 passed, 0 failed"
