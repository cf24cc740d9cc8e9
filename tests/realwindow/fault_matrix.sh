#!/usr/bin/env bash
# The real program in real X windows (Xvfb), tried where the outside world
# goes wrong. Each row sets up a working folder, starts the program, does what
# a user (or the system) would, and checks what the user sees (which windows,
# with which names), the exit status and every file left behind.
#   fault_matrix.sh PROGRAM [ROW...]      (all rows when none is named)
# Prints one line per row, PASS or FAIL with the reason; fails if any row failed.
# Needs root for the rows that mount a read-only or full folder (they are
# skipped otherwise), and Xephyr with xrandr for the screen change.
set -uo pipefail

program="$(realpath "$1")"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -z "${KIPPAMOO_INSIDE_XVFB:-}" ]; then
    export KIPPAMOO_INSIDE_XVFB=1
    # Xvfb offers RandR: the screen can be resized up to the size it was started with.
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$@"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy # Xvfb has no sound card
unset BROWSER

fail() { echo "$*" >"$row_dir/failure"; exit 1; }
skip() { echo "$*" >"$row_dir/skipped"; exit 0; }

# --- the program --------------------------------------------------------------

# start [VAR=value...]: starts the program in $wd with the given environment.
start() {
    # A shell starts background jobs with SIGINT ignored; the user at a terminal would not.
    (cd "$wd" && exec env --default-signal=INT XDG_RUNTIME_DIR="$runtime" "$@" "$program") &
    pid=$!
    echo "$pid" >>"$row_dir/pids"
}

window_of() { # window_of NAME [PID]: the first visible window of the program with exactly that name
    timeout 10 xdotool search --all --sync --onlyvisible --pid "${2:-$pid}" --name "^$1\$" 2>/dev/null | head -n 1
}
count_windows() { # count_windows NAME [PID]
    xdotool search --all --onlyvisible --pid "${2:-$pid}" --name "^$1\$" 2>/dev/null | wc -l
}
# The name a window manager shows (_NET_WM_NAME), which must be the caption exactly.
shown_name() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
expect_shown_name() { # expect_shown_name WINDOW NAME
    local name; name="$(shown_name "$1")"
    [ "$name" = "$2" ] || fail "a window is named \"$name\", not \"$2\""
}
wait_for_menu() {
    menu="$(window_of Kippamoo "${1:-$pid}")"
    [ -n "$menu" ] || fail "the menu did not appear"
    # The first tune starts once the menu is up; a failure shows its box then.
    for _ in $(seq 50); do
        [ -e "$wd/kippamoo.mid" ] || [ -n "$(find "$runtime" -name kippamoo.mid 2>/dev/null)" ] \
            || [ "$(count_windows Kippamoo "${1:-$pid}")" -ge 2 ] && break
        sleep 0.1
    done
    sleep 0.5
}
# A program built with the sanitizers runs slower and checks its heap for leaks
# on its way out: on a busy machine its end takes longer than a second, so for
# it the limits below are ten times as long and only catch a hang.
slowness=1
ldd "$program" 2>/dev/null | grep -q libasan && slowness=10
# ends_within SECONDS [PID]: waits for the program to end; sets status.
ends_within() {
    local target="${2:-$pid}" tenths=$(($1 * 10 * slowness))
    for ((i = 0; i < tenths; i++)); do
        kill -0 "$target" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$target" 2>/dev/null; then
        kill -KILL "$target"
        wait "$target" 2>/dev/null
        fail "still running $(($1 * slowness)) s later"
    fi
    wait "$target" && status=0 || status=$?
    ended_after="0.$i s"
    [ "$i" -ge 10 ] && ended_after="$((i / 10)).$((i % 10)) s"
}
# Clicks land on whatever lies on top: the menu is raised first (two copies' menus overlap).
click_close() { xdotool windowraise "$menu" mousemove --sync --window "$menu" 540 426 click 1; }
click_options() { xdotool windowraise "$menu" mousemove --sync --window "$menu" 434 426 click 1; }
click_pictures() { xdotool mousemove --sync --window "$menu" 484 20 click 1; }
close_options() {
    local dialog
    dialog="$(window_of 'Volume Control')"
    [ -n "$dialog" ] || fail "the options did not open"
    xdotool mousemove --sync --window "$dialog" 288 306 click 1
}
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, not $1"; }
expect_no_error_box() {
    [ "$(count_windows Kippamoo "${1:-$pid}")" -eq 1 ] || fail "an error box is shown"
}
expect_error_box() {
    [ "$(count_windows Kippamoo)" -eq 2 ] || fail "no error box is shown"
}
# The sound fails a moment after the menu shows, later on a busy machine: waits for its box.
wait_for_error_box() {
    for _ in $(seq 100); do [ "$(count_windows Kippamoo)" -ge 2 ] && break; sleep 0.1; done
    expect_error_box
}
# Presses Enter on the error box (it has the menu's caption) through the keyboard's focus.
dismiss_error_box() {
    local box
    box="$(xdotool search --all --onlyvisible --pid "$pid" --name '^Kippamoo$' | grep -vx "$menu" | tail -n 1)"
    [ -n "$box" ] || fail "no error box to dismiss"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    sleep 0.3
    [ "$(count_windows Kippamoo)" -eq 1 ] || fail "the error box did not go"
    menu="$(window_of Kippamoo)"
}
# After the error box: a board opens and plays.
expect_the_game_goes_on() {
    dismiss_error_box
    click_pictures
    [ -n "$(window_of Pairs)" ] || fail "the board did not open"
}
# The tune plays from a private folder in the runtime directory.
expect_private_tune() {
    local tunes
    tunes="$(find "$runtime" -name kippamoo.mid -type f | wc -l)"
    [ "$tunes" -ge 1 ] || fail "no tune file in a private folder"
    find "$runtime" -mindepth 1 -maxdepth 1 -type d -name 'kippamoo-*' -perm 700 | grep -q . \
        || fail "the private folder is not owner-only"
}
# listing DIR: every entry with its type, link target and contents' checksum.
listing() {
    (cd "$1" && find . -mindepth 1 -printf '%p %y %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
expect_left() { # expect_left BEFORE_LISTING: the working folder is as it was, the runtime folder empty
    [ "$(listing "$wd")" = "$1" ] || fail "the working folder changed: $(listing "$wd" | tr '\n' ' ')"
    [ -z "$(ls -A "$runtime")" ] || fail "left in the runtime folder: $(find "$runtime" -mindepth 1 | tr '\n' ' ')"
}

# --- the rows -----------------------------------------------------------------

row_own_file() { # a user's own file of the tune file's name
    echo "my own notes" >"$wd/kippamoo.mid"
    local before; before="$(listing "$wd")"
    start; wait_for_menu
    expect_no_error_box
    [ "$(cat "$wd/kippamoo.mid")" = "my own notes" ] || fail "the user's file was overwritten"
    expect_private_tune
    click_close; ends_within 3; expect_status 0; expect_left "$before"
}

row_symbolic_link() { # a link planted at the name, pointing at a file of the user's
    echo "precious" >"$wd/target.txt"
    ln -s target.txt "$wd/kippamoo.mid"
    local before; before="$(listing "$wd")"
    start; wait_for_menu; expect_no_error_box; expect_private_tune
    click_close; ends_within 3; expect_status 0; expect_left "$before"
}

row_directory() { # a directory named kippamoo.mid
    mkdir "$wd/kippamoo.mid"; echo "keep" >"$wd/kippamoo.mid/inside.txt"
    local before; before="$(listing "$wd")"
    start; wait_for_menu; expect_no_error_box; expect_private_tune
    click_close; ends_within 3; expect_status 0; expect_left "$before"
}

# run_in_mount OPTIONS: starts the program in its own mount namespace where $wd is mounted so.
start_in_mount() {
    [ "$(id -u)" -eq 0 ] || skip "needs root to mount"
    unshare -m true 2>/dev/null || skip "cannot make a mount namespace"
    (cd / && exec env XDG_RUNTIME_DIR="$runtime" unshare -m sh -c "$1 && cd '$wd' && exec '$program'") &
    pid=$!
    echo "$pid" >>"$row_dir/pids"
}

row_read_only_folder() {
    local before; before="$(listing "$wd")"
    start_in_mount "mount --bind -o ro '$wd' '$wd'"
    wait_for_menu; expect_no_error_box; expect_private_tune
    click_close; ends_within 3; expect_status 0; expect_left "$before"
}

row_full_disk() {
    start_in_mount "mount -t tmpfs -o size=4k tmpfs '$wd' && (cat /dev/zero >'$wd/filler' 2>/dev/null; true)"
    wait_for_menu; expect_no_error_box; expect_private_tune
    click_close; ends_within 3; expect_status 0
    [ -z "$(ls -A "$runtime")" ] || fail "left in the runtime folder"
}

row_folder_gone() { # the working folder is deleted while the program runs
    start; wait_for_menu
    [ -e "$wd/kippamoo.mid" ] || fail "no tune file in the working folder"
    rm -rf "$wd"
    click_options; close_options; sleep 0.7 # closing the options restarts the tune
    expect_no_error_box; expect_private_tune
    click_close; ends_within 3; expect_status 0
    [ -z "$(ls -A "$runtime")" ] || fail "left in the runtime folder"
}

row_two_copies() { # two copies in one folder; the first ends, the second goes on
    start; local first=$pid; wait_for_menu; local first_menu=$menu
    start; local second=$pid; wait_for_menu
    expect_no_error_box "$second"
    [ -e "$wd/kippamoo.mid" ] || fail "the first copy's tune file is missing"
    menu=$first_menu; click_close; ends_within 3 "$first"; expect_status 0
    pid=$second; menu="$(window_of Kippamoo)"
    click_options; close_options; sleep 0.7
    expect_no_error_box
    click_close; ends_within 3; expect_status 0
    expect_left ""
}

row_leftover_of_a_killed_run() { # a run killed outright leaves its file; the next run takes it back
    start; wait_for_menu; kill -KILL "$pid"; wait "$pid" 2>/dev/null
    [ -e "$wd/kippamoo.mid" ] || fail "no leftover to start from"
    start; wait_for_menu; expect_no_error_box
    [ -e "$wd/kippamoo.mid" ] || fail "the leftover was not taken back"
    [ -z "$(find "$runtime" -name kippamoo.mid)" ] || fail "a private folder was used instead of the leftover"
    [ "$(find "$runtime" -mindepth 1 -maxdepth 1 | wc -l)" -eq 1 ] || fail "the killed run's private folder stayed"
    click_close; ends_within 3; expect_status 0; expect_left ""
}

row_users_copy_of_a_tune() { # a tune the user saved under the tune file's name is theirs
    cp "$here/../../resources/tunes/BRN.mid" "$wd/kippamoo.mid"
    local before; before="$(listing "$wd")"
    start; wait_for_menu; expect_no_error_box; expect_private_tune
    click_close; ends_within 3; expect_status 0; expect_left "$before"
}

row_stale_private_folder() { # a killed run's private folder is taken back; one holding anything else is not
    mkdir -m 700 "$runtime/kippamoo-Stale1" "$runtime/kippamoo-Other1"
    cp "$here/../../resources/tunes/BRN.mid" "$runtime/kippamoo-Stale1/kippamoo.mid"
    cp "$here/../../resources/tunes/BRN.mid" "$runtime/kippamoo-Other1/kippamoo.mid"
    echo "not the game's" >"$runtime/kippamoo-Other1/notes.txt"
    local other; other="$(listing "$runtime/kippamoo-Other1")"
    start; wait_for_menu; expect_no_error_box
    [ ! -e "$runtime/kippamoo-Stale1" ] || fail "the stale private folder stayed"
    [ "$(listing "$runtime/kippamoo-Other1")" = "$other" ] || fail "a folder with a file not the game's was touched"
    click_close; ends_within 3; expect_status 0
    rm -r "$runtime/kippamoo-Other1"
    expect_left ""
}

# end_by_signal SIGNAL [BEFORE_LISTING]: the program ends within a second, with status 0
# after SIGTERM, SIGINT and SIGHUP and 128 + the signal's number after the others,
# leaving the working folder as it was (empty unless given) and the runtime folder empty.
end_by_signal() {
    local expected=0
    case "$1" in TERM | INT | HUP) ;; *) expected=$((128 + $(kill -l "$1"))) ;; esac
    kill "-$1" "$pid"
    ends_within 1; expect_status "$expected"; expect_left "${2:-}"
    echo "ended ${ended_after} after SIG$1, status $status" >"$row_dir/note"
}

row_sigterm_on_menu() { start; wait_for_menu; end_by_signal TERM; }
row_sigint_on_menu() { start; wait_for_menu; end_by_signal INT; }
row_sighup_on_menu() { start; wait_for_menu; end_by_signal HUP; }
row_sigterm_on_board() {
    start; wait_for_menu; click_pictures
    [ -n "$(window_of Pairs)" ] || fail "the board did not open"
    end_by_signal TERM
}
row_sigterm_in_pause() { # two cards turned: the signal comes inside the half-second pause
    start; wait_for_menu; click_pictures
    [ -n "$(window_of Pairs)" ] || fail "the board did not open"
    sleep 0.5
    xdotool mousemove --sync 78 113 click 1 mousemove --sync 207 113 click 1
    end_by_signal TERM
}
row_sigterm_options_open() {
    start; wait_for_menu; click_options
    [ -n "$(window_of 'Volume Control')" ] || fail "the options did not open"
    end_by_signal TERM
}
# The other signals whose default would end the program, on the menu and with
# the tune in a private folder (the user's own file holds the name).
for signal in USR1 USR2 QUIT ALRM; do
    eval "row_sig${signal,,}_on_menu() { start; wait_for_menu; end_by_signal $signal; }"
    eval "row_sig${signal,,}_private_folder() {
        echo 'my own notes' >\"\$wd/kippamoo.mid\"
        local before; before=\"\$(listing \"\$wd\")\"
        start; wait_for_menu; expect_private_tune; end_by_signal $signal \"\$before\"
    }"
done

# expect_sigpipe_ignored: SIGPIPE changes nothing; the game ends as usual when closed.
expect_sigpipe_ignored() {
    kill -PIPE "$pid"; sleep 0.5
    kill -0 "$pid" 2>/dev/null || { ends_within 1; fail "SIGPIPE ended the game with status $status"; }
    expect_no_error_box
    click_close; ends_within 3; expect_status 0; expect_left "${1:-}"
}
row_sigpipe_on_menu() { start; wait_for_menu; expect_sigpipe_ignored; }
row_sigpipe_private_folder() {
    echo "my own notes" >"$wd/kippamoo.mid"
    local before; before="$(listing "$wd")"
    start; wait_for_menu; expect_private_tune; expect_sigpipe_ignored "$before"
}

row_signal_right_after_start() { # SIGTERM 50 ms after the program's start, long before the menu
    start
    # The start is the program's own: the shell and env before it take their time on a busy machine.
    for _ in $(seq 1000); do [ "$(readlink "/proc/$pid/exe")" = "$program" ] && break; sleep 0.005; done
    sleep 0.05
    # Before the dynamic loader has loaded the libraries no program can catch a
    # signal; on a busy machine that alone can take longer. The C library's
    # heap, made by the first allocation after it, says it has finished.
    for _ in $(seq 1000); do grep -q '\[heap\]' "/proc/$pid/maps" 2>/dev/null && break; sleep 0.002; done
    sleep 0.01
    kill -TERM "$pid"
    ends_within 3; expect_status 0; expect_left ""
    echo "ended ${ended_after} after SIGTERM" >"$row_dir/note"
}

row_broken_stderr_pipe() { # standard error's reader goes after one line; the game writes on regardless
    mkfifo "$row_dir/stderr"
    head -n 1 <"$row_dir/stderr" >/dev/null &
    start SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/nonexistent 2>"$row_dir/stderr"
    wait_for_menu; expect_error_box; expect_the_game_goes_on
    end_by_signal TERM
}

row_repeated_box() { # a fault is said once: closing the options restarts the tune, and says nothing again
    start KIPPAMOO_SOUNDFONT=/nonexistent/font.sf2; wait_for_menu; wait_for_error_box; dismiss_error_box
    for _ in 1 2 3; do
        click_options; close_options; sleep 0.7
        expect_no_error_box
    done
    click_close; ends_within 3; expect_status 0; expect_left ""
}

row_no_display() { # one clear line and status 1, nothing left behind
    (cd "$wd" && exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" "$program" 2>"$row_dir/stderr") &
    pid=$!
    echo "$pid" >>"$row_dir/pids"
    ends_within 5; expect_status 1
    [ "$(wc -l <"$row_dir/stderr")" -eq 1 ] || fail "standard error says: $(tr '\n' ' ' <"$row_dir/stderr")"
    expect_left ""
    echo "$(cat "$row_dir/stderr")" >"$row_dir/note"
}

row_sigterm_error_box() {
    start KIPPAMOO_SOUNDFONT=/nonexistent/font.sf2; wait_for_menu; expect_error_box
    end_by_signal TERM
}

# start_x_server COMMAND...: starts an X server on a display it picks itself,
# free for certain; sets display and server.
start_x_server() {
    mkfifo "$row_dir/displayfd"
    "$@" -displayfd 3 -nolisten tcp 3>"$row_dir/displayfd" >/dev/null 2>&1 &
    server=$!
    echo "$server" >>"$row_dir/pids"
    local number=""
    read -r -t 20 number <"$row_dir/displayfd"
    [ -n "$number" ] || fail "the X server did not start"
    display=":$number"
}

row_lost_display() { # the X server goes away under the program
    local display server
    start_x_server Xvfb -screen 0 800x600x24
    (cd "$wd" && exec env DISPLAY="$display" XAUTHORITY= XDG_RUNTIME_DIR="$runtime" "$program") &
    pid=$!
    echo "$pid $server" >>"$row_dir/pids"
    DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --name '^Kippamoo$' >/dev/null \
        || { kill "$server"; fail "the menu did not appear"; }
    sleep 0.5
    kill -TERM "$server"; wait "$server" 2>/dev/null
    ends_within 3
    echo "exit status $status" >"$row_dir/note"
    expect_left ""
}

row_screen_change() { # the screen shrinks while a board is open
    command -v Xephyr >/dev/null && command -v xrandr >/dev/null || skip "needs Xephyr and xrandr"
    # Xvfb cannot change its size; Xephyr, nested in it, can (RandR).
    local display server
    start_x_server Xephyr -screen 800x600 -resizeable
    export DISPLAY=$display
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    start; wait_for_menu; click_pictures
    local board; board="$(window_of Pairs)"
    [ -n "$board" ] || fail "the board did not open"
    sleep 0.5
    xrandr -s 640x480 >/dev/null 2>&1 || skip "the X server cannot change its size"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$board")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,640,480" ] || fail "the board is ${WIDTH}x${HEIGHT} at $X,$Y on a 640x480 screen"
    # The close cross, scaled by 0.8 with the layout: at the top right of the smaller screen.
    xdotool mousemove --sync 619 19 click 1
    timeout 5 bash -c "while xdotool search --onlyvisible --name '^Pairs\$' >/dev/null; do sleep 0.1; done" \
        || fail "the close cross did not close the board"
    menu="$(window_of Kippamoo)"
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    [ $((X + WIDTH)) -le 640 ] && [ $((Y + HEIGHT)) -le 480 ] || fail "the menu lies off the screen at $X,$Y"
    click_close; ends_within 3; expect_status 0; expect_left ""
}

row_window_names() { # every X window is named exactly by its caption
    start; wait_for_menu; expect_no_error_box
    expect_shown_name "$menu" Kippamoo
    click_options
    local dialog; dialog="$(window_of 'Volume Control')"
    [ -n "$dialog" ] || fail "the options did not open"
    expect_shown_name "$dialog" "Volume Control"
    close_options
    click_pictures
    local board; board="$(window_of Pairs)"
    [ -n "$board" ] || fail "the board did not open"
    expect_shown_name "$board" Pairs
    end_by_signal TERM
}

row_no_browser() { # the web link with no browser anywhere
    start PATH=/nonexistent; wait_for_menu
    xdotool mousemove --sync --window "$menu" 180 29 click 1
    local box; box="$(window_of Error)"
    [ -n "$box" ] || fail "no error box"
    expect_shown_name "$box" Error
    xdotool key --window "$box" Return
    sleep 0.3
    click_close; ends_within 3; expect_status 0; expect_left ""
}

row_no_sound_device() { # no sound card at all: the error box once, then the game goes on
    start SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/nonexistent; wait_for_menu
    expect_error_box; expect_the_game_goes_on
    end_by_signal TERM
}

row_no_sound_font() {
    start KIPPAMOO_SOUNDFONT=/nonexistent/font.sf2; wait_for_menu
    expect_error_box
    end_by_signal TERM
}

rows=(own_file symbolic_link directory read_only_folder full_disk folder_gone two_copies
      leftover_of_a_killed_run users_copy_of_a_tune stale_private_folder sigterm_on_menu sigint_on_menu
      sighup_on_menu sigusr1_on_menu sigusr2_on_menu sigquit_on_menu sigpipe_on_menu sigalrm_on_menu
      sigusr1_private_folder sigusr2_private_folder sigquit_private_folder sigpipe_private_folder
      sigalrm_private_folder signal_right_after_start sigterm_on_board sigterm_in_pause sigterm_options_open
      sigterm_error_box lost_display no_display screen_change window_names no_browser no_sound_device
      broken_stderr_pipe no_sound_font repeated_box)
[ $# -gt 0 ] && rows=("$@")

failed=0
for row in "${rows[@]}"; do
    row_dir="$scratch/$row"
    wd="$row_dir/work"
    runtime="$row_dir/runtime"
    mkdir -p "$wd" "$runtime" && chmod 700 "$runtime"
    ("row_$row")
    # Nothing a failed row started lingers.
    [ -e "$row_dir/pids" ] && for started in $(cat "$row_dir/pids"); do kill -KILL "$started" 2>/dev/null; done
    if [ -e "$row_dir/failure" ]; then
        echo "FAIL $row: $(cat "$row_dir/failure")"
        failed=$((failed + 1))
    elif [ -e "$row_dir/skipped" ]; then
        echo "SKIP $row: $(cat "$row_dir/skipped")"
    else
        note=""
        [ -e "$row_dir/note" ] && note=" ($(cat "$row_dir/note"))"
        echo "PASS $row$note"
    fi
done
exit $((failed > 0))
