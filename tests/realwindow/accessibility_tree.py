#!/usr/bin/python3
"""What a screen reader finds in the running program, read from the AT-SPI tree
and its events.

Run by with_accessibility_bus.sh inside Xvfb and a private D-Bus session with
the program started. It drives the program with real keys (xdotool) and checks
the names, roles, states and values that assistive technology sees, and the
lines it is given to speak:
  accessibility_tree.py PROGRAM_PID
Exits 0 when every check holds, 1 with the failures listed otherwise.
"""

import pyatspi

from atspi_support import EventLog, cards, check, dump, failures, focused, keys, named, pump, run, \
    the_program, wait_for, walk


def main():
    application = the_program()
    if application is None:
        return 1
    log = EventLog()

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
    first = named(application, "push button", "Pictures")
    check(wait_for("the first game button has the focus for a screen reader at the start",
                   lambda: first and focused(first[0]), 5) is not None,
          'a screen reader starts on "Pictures"')

    # The countdown set to 10 seconds: Options, Tab on to the seconds list, its
    # first entry, and Return closes the dialog as OK does.
    keys(*["Down"] * 12, "Return")
    wait_for("the options dialog opens", lambda: named(application, "slider", "FX Volume"), 10)
    keys("Tab", "Tab", "Tab", "Tab", "Home")
    lists = [a for a in walk(application) if a.getRoleName() == "combo box"]
    check(bool(lists) and lists[0].name == "10", "Home chooses 10 seconds")
    keys("Return")
    check(wait_for("Return closes the options dialog",
                   lambda: not named(application, "slider", "FX Volume"), 10) is not None,
          "Return closes the options dialog")
    check(wait_for("the menu has the focus for a screen reader again",
                   lambda: [b for b in named(application, "push button", "Options") if focused(b)], 5) is not None,
          'after Options a screen reader is back on "Options"')

    # The highlight moves the preview; Enter opens "Picture - Words".
    keys("Up", *["Up"] * 9, "Down")
    check(wait_for("the preview names the highlighted board",
                   lambda: named(application, "image", "Preview of Picture - Word Pairs"), 5) is not None,
          'the preview is named "Preview of Picture - Word Pairs"')
    log.clear()
    keys("Return")
    found = wait_for("the board's cards are in the tree", lambda: cards(application) or None)
    if found:
        names = sorted(card.name for card in found)
        expected = sorted(f"card {n} of 24, face down" for n in range(1, 25))
        check(names == expected, "the 24 cards say their place and that they are face down")
    boards = [a for a in walk(application) if a.getRoleName() in ("dialog", "frame") and a.name == "Picture - Word Pairs"]
    check(len(boards) == 1, 'the board window is named by its title, "Picture - Word Pairs"')
    check(len(named(application, "push button", "Play")) == 1, 'the board has a button "Play"')
    check(len(named(application, "push button", "Back to the menu")) == 1,
          'the board\'s cross is named "Back to the menu"')

    # Space shows the highlight on the first card, the next Space turns it; a
    # second card ends the try, and the score is spoken.
    keys("space", "space", "Right", "space", settle=1.0)
    highlighted = [a for a in walk(application) if a.name.startswith("card 2 of 24, ")]
    check(bool(highlighted) and focused(highlighted[0]),
          "the highlighted card has the focus for a screen reader")

    # The countdown runs out; what was spoken: the countdown at the start,
    # the score when the try ended, and the end of the time, nothing each second.
    wait_for("the time runs out", lambda: [line for line in log.spoken() if line.startswith("Time's Up")], 15)
    spoken = log.spoken()
    print("     spoken:", spoken)
    check(len(spoken) == 3 and spoken[0] == "Countdown: 10" and spoken[1].startswith("Score: ")
          and spoken[1].endswith(" in 1 Tries") and spoken[2].startswith("Time's Up - You Scored: "),
          "the countdown's start, the try's score and the time up are spoken, and nothing else")

    # Escape leaves the board, back to the menu.
    keys("Escape")
    check(wait_for("Escape closes the board", lambda: not cards(application), 10) is not None,
          "Escape leaves the board")

    # The options dialog: Down to "Options" below the game buttons, then Enter.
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
    check(len(lists) == 1 and lists[0].name == "10" and labels == ["seconds"],
          f'the seconds list says its choice and is labelled "seconds" ({lists[0].name if lists else None}, {labels})')

    # The menu under the dialog takes no press from a screen reader.
    shapes = named(application, "push button", "Shapes")
    if check(len(shapes) == 1, 'the menu\'s "Shapes" is in the tree under the dialog'):
        shapes[0].queryAction().doAction(0)
        pump(1.0)
        check(not cards(application) and named(application, "slider", "FX Volume"),
              'pressing "Shapes" through the screen reader while the dialog is open does nothing')
    keys("Escape")
    wait_for("the options dialog closes", lambda: not named(application, "slider", "FX Volume"), 10)

    # Close, right of Options, ends the program.
    keys("Right", "Return")
    return 1 if failures else 0


if __name__ == "__main__":
    run(main)
