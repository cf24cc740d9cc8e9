#!/usr/bin/python3
"""What a screen reader finds in the running program, read from the AT-SPI tree.

Run by accessibility_tree.sh inside Xvfb and a private D-Bus session with the
program started. It drives the program with real keys (xdotool) and checks
the names, roles and values that assistive technology sees:
  accessibility_tree.py PROGRAM_PID
Exits 0 when every check holds, 1 with the failures listed otherwise.
"""
import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(accessible, depth=0):
    """Everything on the screen: the windows made but hidden are left out."""
    if accessible is None or depth > 30:
        return
    if depth > 0 and not showing(accessible):
        return
    yield accessible
    try:
        children = list(accessible)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def program_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:
            continue
    return None


def wait_for(description, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    check(False, description)
    return None


def named(application, role, name):
    return [a for a in walk(application) if a.getRoleName() == role and a.name == name]


def dump(application):
    print("     what the tree holds:")
    for accessible in walk(application):
        print(f"       {accessible.getRoleName()}: {accessible.name!r}")


def focus_menu():
    """Xvfb has no window manager to give the menu the keyboard back when a board closes."""
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kippamoo$", "windowfocus", "--sync"],
                   check=False)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    time.sleep(0.3)


def main():
    pid = int(sys.argv[1])
    application = wait_for("the program appears on the AT-SPI bus", lambda: program_application(pid))
    if application is None:
        return 1

    # The menu.
    menu = wait_for("the menu window is in the tree", lambda: named(application, "frame", "Kippamoo"))
    if not menu:
        dump(application)
        return 1
    for caption in ["Pictures", "Picture - Words", "Shapes", "Numbers", "Letters 'A'", "Letters 'a'",
                    "Letters 'A - a'", "Colours", "Music", "Funny Faces", "Options", "Close"]:
        check(len(named(application, "push button", caption)) == 1, f'the menu has the button "{caption}"')
    check(len(named(application, "link", "Visit Website")) == 1, 'the web link is a link named "Visit Website"')
    check(len(named(application, "image", "Preview")) == 1, 'the empty preview is an image named "Preview"')

    # The highlight moves the preview; Enter opens "Picture - Words".
    keys("Down", "Down")
    check(wait_for("the preview names the highlighted board",
                   lambda: named(application, "image", "Preview of Picture - Word Pairs"), 5) is not None,
          'the preview is named "Preview of Picture - Word Pairs"')
    keys("Return")
    cards = wait_for("the board's cards are in the tree",
                     lambda: [a for a in walk(application) if a.getRoleName() == "push button"
                              and a.name.startswith("card ")] or None)
    if cards:
        names = sorted(card.name for card in cards)
        expected = sorted(f"card {n} of 24, face down" for n in range(1, 25))
        check(names == expected, "the 24 cards say their place and that they are face down")
    check(len(named(application, "push button", "Play")) == 1, 'the board has a button "Play"')

    # Space shows the highlight on the first card, the next Space turns it.
    keys("space", "space")
    turned = wait_for("a turned card says what it shows",
                      lambda: [a for a in walk(application) if a.name.startswith("card 1 of 24, ")
                               and not a.name.endswith("face down")] or None, 5)
    if turned:
        print("     the first card now says:", turned[0].name)
    # Only the close cross leaves a board.
    subprocess.run(["xdotool", "mousemove", "--sync", "773", "24", "click", "1"], check=True)
    wait_for("the board closes", lambda: not [a for a in walk(application) if a.name.startswith("card ")], 10)

    # The options dialog: Down to "Options" below the game buttons, then Enter.
    focus_menu()
    keys(*["Down"] * 12, "Return")
    slider = wait_for("the options dialog shows its sliders", lambda: named(application, "slider", "FX Volume"))
    if slider:
        value = slider[0].queryValue()
        check(value.minimumValue == 0 and value.maximumValue == 100 and 0 <= value.currentValue <= 100,
              f"the effects slider gives its loudness in percent ({value.currentValue})")
    music = named(application, "slider", "Music Volume")
    check(len(music) == 1, 'the music slider is named "Music Volume"')
    check(len(named(application, "check box", "Sound")) == 1, 'the sound box is named "Sound"')
    check(len(named(application, "check box", "Beat the Clock")) == 1, 'the countdown box is named "Beat the Clock"')
    lists = [a for a in walk(application) if a.getRoleName() == "combo box"]
    labels = [relation.getTarget(0).name for relation in (lists[0].getRelationSet() if lists else [])
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check(len(lists) == 1 and lists[0].name == "30" and labels == ["seconds"],
          f'the seconds list says its choice and is labelled "seconds" ({lists[0].name if lists else None}, {labels})')
    keys("Escape")
    wait_for("the options dialog closes", lambda: not named(application, "slider", "FX Volume"), 10)

    # Close, right of Options, ends the program.
    focus_menu()
    keys("Right", "Return")
    return 1 if failures else 0


if __name__ == "__main__":
    status = main()
    print(f"{len(failures)} failed" if failures else "all checks held")
    sys.exit(status)
