#!/usr/bin/env bash
# Starts the real program in a real X window (Xvfb, no window manager) with a
# private D-Bus session and the AT-SPI accessibility bus, and runs a Python
# check that drives it with real keys and reads what a screen reader finds
# (accessibility_tree.py, keys_only_walk.py). Then checks that the program
# ended by itself with status 0 and left nothing in its working folder.
# Skips (exit 77) with a message when the AT-SPI bus cannot be started here.
#   with_accessibility_bus.sh PROGRAM CHECK.py
set -euo pipefail

program="$(realpath "$1")"
check="$(realpath "$2")"
skip() { echo "SKIP: $*"; exit 77; }

[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi-bus-launcher is missing (Debian package at-spi2-core)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (Debian package dbus)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (Debian package python3-pyatspi)"

if [ -z "${KIPPAMOO_INSIDE_XVFB:-}" ]; then
    export KIPPAMOO_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi
if [ -z "${KIPPAMOO_INSIDE_DBUS:-}" ]; then
    export KIPPAMOO_INSIDE_DBUS=1
    exec dbus-run-session -- "$0" "$@"
fi

workdir="$(mktemp -d)"
pids=()
cleanup() {
    for each in "${pids[@]}"; do kill "$each" 2>/dev/null || true; done
    rm -rf "$workdir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
export NO_AT_BRIDGE=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$workdir/bus.log" 2>&1 &
pids+=("$!")
bus=""
for _ in $(seq 50); do
    bus="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        2>/dev/null | tr -d ' ' || true)"
    [ -n "$bus" ] && break
    sleep 0.1
done
[ -n "$bus" ] || skip "the AT-SPI bus did not start: $(cat "$workdir/bus.log")"

mkdir "$workdir/play"
cd "$workdir/play"
"$program" &
pid=$!
pids+=("$pid")
timeout 20 xdotool search --sync --onlyvisible --name '^Kippamoo$' >/dev/null || { echo "FAIL: no menu"; exit 1; }

status=0
/usr/bin/python3 "$check" "$pid" || status=$?

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end when it was closed from the keyboard"
    exit 1
fi
wait "$pid" || { echo "FAIL: the program exited with status $?"; exit 1; }
left="$(ls -A "$workdir/play")"
[ -z "$left" ] || { echo "FAIL: the program left files behind: $left"; exit 1; }
exit "$status"
