#!/usr/bin/env bash
# Long random play of the real program in a real X window (Xvfb, 1024 x 768,
# music playing into SDL's dummy output), as a child at the keyboard and mouse
# would: game buttons, cards, the cross, Play, the options, the web link with
# no browser and its box, keys of every kind the game answers. Prints the
# memory and how many tunes have played once a minute, then which tune first
# played when, what the play pressed on, and how the program ended.
#   real_program_soak.sh PROGRAM MINUTES [SEED]     (MINUTES may be a fraction)
# Only "Close" and Ctrl+Q are never pressed, so the play lasts the whole time;
# at the end Ctrl+Q closes the game, which must leave nothing behind.
set -uo pipefail

program="$(realpath "$1")"
minutes="${2:-60}"
seed="${3:-1}"
if [ -z "${KIPPAMOO_INSIDE_XVFB:-}" ]; then
    export KIPPAMOO_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$minutes" "$seed"
fi

scratch="$(mktemp -d)"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/work" "$scratch/runtime"
RANDOM=$seed

# No browser anywhere: the web link shows its box, which the play dismisses.
(cd "$scratch/work" && exec env SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$scratch/runtime" PATH=/nonexistent \
    "$program") &
pid=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Kippamoo$' >/dev/null \
    || { echo "the menu did not appear" >&2; exit 1; }

# The memory in MB: resident, its anonymous part, and the C library's main heap.
memory() {
    awk '/^Rss:/ { rss = $2 } /^Anonymous:/ { anon = $2 }
         END { printf "resident %.1f MB, anonymous %.1f MB", rss / 1024, anon / 1024 }' "/proc/$pid/smaps_rollup"
    awk '/\[heap\]/ { inheap = 1; next } /^[0-9a-f]+-/ { inheap = 0 }
         inheap && /^Rss:/ { heap += $2 } END { printf ", heap %.1f MB\n", heap / 1024 }' "/proc/$pid/smaps"
}
# The tunes heard so far, each named by the tune whose bytes the tune file
# holds and when it was first heard: the sound font's samples of a tune's
# instruments are read as it first plays.
declare -A tune_named heard
for tune in "$(dirname "$(realpath "$0")")"/../../resources/tunes/*.mid; do
    tune_named[$(md5sum <"$tune" | cut -c1-32)]="$(basename "$tune" .mid)"
done
note_tune() {
    local file name
    file="$(find "$scratch/work" "$scratch/runtime" -name kippamoo.mid -type f 2>/dev/null | head -n 1)"
    [ -n "$file" ] || return
    name="${tune_named[$(md5sum <"$file" | cut -c1-32)]:-}"
    [ -n "$name" ] && [ -z "${heard[$name]:-}" ] && heard[$name]=$(((SECONDS - start) / 60))
}
# The program's windows that are shown, bottom to top: without a window manager
# the X server keeps them in that order, so the last one is in front.
front_window() { xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null | tail -n 1; }
# Right is left out: on the menu it is the one way the highlight reaches "Close".
keys=(Left Up Down space Return KP_Enter Escape F2 Tab Page_Up Page_Down ctrl+w)
# press_key WINDOW: a random key; Right too where the window in front has the keyboard.
press_key() {
    if [ $((RANDOM % 4)) -eq 0 ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then
        xdotool key Right
    else
        xdotool key "${keys[RANDOM % ${#keys[@]}]}"
    fi
}
click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# One action of the play on the window in front.
act() {
    local window name X Y WIDTH HEIGHT SCREEN
    window="$(front_window)"
    [ -n "$window" ] || return
    name="$(xdotool getwindowname "$window" 2>/dev/null)"
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || return
    actions["$name"]=$((${actions["$name"]:-0} + 1))
    if [ "$name" = Kippamoo ] && [ "$WIDTH" -ge 594 ] && [ "$HEIGHT" -le 600 ]; then
        # The menu: mostly a game button, sometimes Options, the web link or keys.
        local choice=$((RANDOM % 20))
        if [ "$choice" -lt 14 ]; then
            click_at $((X + 384 + RANDOM % 200)) $((Y + 4 + 40 * (RANDOM % 10) + RANDOM % 32))
        elif [ "$choice" -lt 16 ]; then
            click_at $((X + 384 + RANDOM % 100)) $((Y + 406 + RANDOM % 34))
        elif [ "$choice" -lt 17 ]; then
            click_at $((X + 180)) $((Y + 29))
        else
            xdotool key "${keys[RANDOM % ${#keys[@]}]}"
        fi
    elif [ $((RANDOM % 5)) -eq 0 ]; then
        press_key "$window"
    else
        # A board, the options or a box: anywhere in it.
        click_at $((X + RANDOM % WIDTH)) $((Y + RANDOM % HEIGHT))
    fi
}

declare -A actions # by the name of the window in front
echo "minute 0: $(memory)"
play_seconds="$(awk -v minutes="$minutes" 'BEGIN { printf "%d", minutes * 60 }')"
start=$SECONDS
next_report=60
while [ $((SECONDS - start)) -lt "$play_seconds" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended during the play" >&2; wait "$pid"; exit 1; }
    act
    sleep 0.$((1 + RANDOM % 3))
    [ $((SECONDS % 5)) -eq 0 ] && note_tune
    if [ $((SECONDS - start)) -ge "$next_report" ]; then
        echo "minute $((next_report / 60)): $(memory), tunes heard ${#heard[@]}"
        next_report=$((next_report + 60))
    fi
done

echo "at the end: $(memory), tunes heard ${#heard[@]}"
echo "tunes first heard: $(for name in "${!heard[@]}"; do printf '%s in minute %d, ' "$name" "${heard[$name]}"; done | sed 's/, $//')"
echo "actions, by the window in front: $(for name in "${!actions[@]}"; do printf '%s %d, ' "$name" "${actions[$name]}"; done | sed 's/, $//')"
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=
left="$(find "$scratch/work" "$scratch/runtime" -mindepth 1 | tr '\n' ' ')"
echo "Ctrl+Q ended it with status $status; left behind: ${left:-nothing}"
[ "$status" -eq 0 ] && [ -z "$left" ]
