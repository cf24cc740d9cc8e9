#!/usr/bin/env bash
# The installed game started as the desktop menu starts it (the entry's Exec
# line, from the home folder) opens a window of the entry's StartupWMClass,
# and leaves nothing behind in the home folder or the runtime directory,
# whether it is closed with its Close button or ended by SIGTERM; killed, it
# leaves only its private folder, which the next start takes back.
#   desktop_launch.sh BUILD_DIR
set -euo pipefail

build_dir="$1"
if [ -z "${KIPPAMOO_INSIDE_XVFB:-}" ]; then
    export KIPPAMOO_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

work="$(mktemp -d)"
launcher_pid=
trap '[ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
desktop="$work/prefix/share/applications/org.kippamoo.Kippamoo.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
window_class="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ -n "$exec_line" ] && [ -n "$window_class" ] || fail "the desktop entry has no Exec or StartupWMClass"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy # Xvfb has no sound card

# Starts the entry's command from the home folder and waits for the game's window.
start() {
    (cd "$HOME" && exec $exec_line) &
    launcher_pid=$!
    window="$(timeout 20 xdotool search --sync --onlyvisible --class "^$window_class\$" | head -n 1)" \
        || fail "no window of class $window_class appeared"
    # xdotool ignores case; the desktop does not.
    local actual
    actual="$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')"
    [ "$actual" = "$window_class" ] || fail "the window's class is '$actual', the entry says '$window_class'"
}
# Waits for the launcher to end and checks how it ended and that nothing is left.
ended() {
    local how="$1" status=0
    wait "$launcher_pid" || status=$?
    launcher_pid=
    [ "$status" -eq 0 ] || fail "after $how the launcher exited with status $status"
    [ -z "$(ls -A "$HOME")" ] || fail "after $how the home folder holds: $(ls -A "$HOME")"
    [ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "after $how the runtime directory holds: $(ls -A "$XDG_RUNTIME_DIR")"
}

# The first tune starts once the menu is up, seconds later on a busy machine or
# in a sanitizer build: waits for its file, in the runtime directory.
wait_for_tune_file() {
    tune_file=
    for _ in $(seq 200); do
        tune_file="$(find "$XDG_RUNTIME_DIR" -name kippamoo.mid)"
        [ -n "$tune_file" ] && break
        sleep 0.1
    done
    [ -n "$tune_file" ] || fail "the game wrote no tune file in the runtime directory"
}

start
# While it runs, its tune file is in a folder of its own in the runtime directory.
wait_for_tune_file
[ "$(dirname "$(dirname "$tune_file")")" = "$XDG_RUNTIME_DIR" ] || fail "the tune file is at $tune_file"
# The installed game found its sound: the tune plays, with no error box over the menu.
sleep 1
[ "$(xdotool search --onlyvisible --class "^$window_class\$" | wc -l)" -eq 1 ] \
    || fail "an error box is shown over the menu: $(xdotool search --onlyvisible --class "^$window_class\$" getwindowname %@ | tr '\n' ' ')"
# "Close" on the menu, 89 x 37 at (496, 408).
xdotool mousemove --sync --window "$window" 540 426 click 1
ended "Close"

start
kill -TERM "$launcher_pid"
ended "SIGTERM"

# Killed outright, the game cannot tidy up; the launcher still removes its folder.
start
game_pid="$(pgrep -P "$launcher_pid")" || fail "no game process under the launcher"
# Killed once its private folder keeps the record of its tune, so that there is
# something to take back.
wait_for_tune_file
for _ in $(seq 100); do
    [ -n "$(find "$XDG_RUNTIME_DIR" -mindepth 2 -maxdepth 2 -path "$XDG_RUNTIME_DIR/kippamoo-*/*")" ] && break
    sleep 0.1
done
kill -KILL "$game_pid"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=
[ "$status" -ne 0 ] || fail "the launcher reported success for a killed game"
[ -z "$(ls -A "$HOME")" ] || fail "after a kill the home folder holds: $(ls -A "$HOME")"
# Only the killed game's private folder stays, and the next start takes it back.
left="$(ls -A "$XDG_RUNTIME_DIR")"
[[ "$left" =~ ^kippamoo-[[:alnum:]]{6}$ ]] || fail "after a kill the runtime directory holds: $left"
start
xdotool mousemove --sync --window "$window" 540 426 click 1
ended "a start after the kill"
echo "started from the desktop entry, it ends cleanly and leaves nothing behind"
