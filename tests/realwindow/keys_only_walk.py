#!/usr/bin/python3
"""A whole visit to the running program with keys alone and no window manager.

Run by with_accessibility_bus.sh inside Xvfb (no window manager) and a private
D-Bus session with the program started. Every step is a real key (xdotool);
the AT-SPI tree is only read, to see where things stand and which card shows
what: Options to switch the countdown off, "Pictures", a whole game won,
Escape back to the menu, Options again, both volumes moved by 5 percent steps,
Return, and Ctrl+Q, after which the program must have ended.
  keys_only_walk.py PROGRAM_PID
Exits 0 when every check holds, 1 with the failures listed otherwise.
"""
import re

from atspi_support import EventLog, cards, check, failures, keys, named, pump, run, the_program, wait_for

CARD_NAME = re.compile(r"card (\d+) of 24, (.*)")
COLUMNS = 6


class Board:
    """The cards of the open board, turned with the arrows and Space."""

    def __init__(self, accessibles):
        self.cards = [None] * 24
        for accessible in accessibles:
            number, _ = CARD_NAME.match(accessible.name).groups()
            self.cards[int(number) - 1] = accessible
        self.highlight = None  # not shown until the first key

    def face(self, index):
        return CARD_NAME.match(self.cards[index].name).group(2)

    def face_down(self, index):
        return self.face(index) == "face down"

    def turn(self, index):
        moves = []
        if self.highlight is None:
            moves.append("Left")  # the first key only shows the highlight, on the first card
            self.highlight = 0
        row, column = divmod(self.highlight, COLUMNS)
        target_row, target_column = divmod(index, COLUMNS)
        moves += ["Down" if target_row > row else "Up"] * abs(target_row - row)
        moves += ["Right" if target_column > column else "Left"] * abs(target_column - column)
        self.highlight = index
        keys(*moves, "space", settle=0.1)
        wait_for(f"card {index + 1} turns", lambda: not self.face_down(index), 5)
        return self.face(index)

    def play_to_the_end(self):
        """Turns cards as a child with a perfect memory would, until all are up."""
        seen = {}
        for _ in range(60):
            down = [i for i in range(24) if self.face_down(i)]
            if not down:
                return True
            unseen = [i for i in down if i not in seen]
            known = {}
            pair = None
            for i in down:
                if i in seen:
                    if seen[i] in known:
                        pair = (known[seen[i]], i)
                        break
                    known[seen[i]] = i
            if pair:
                self.turn(pair[0])
                self.turn(pair[1])
            else:
                first = unseen[0]
                face = seen[first] = self.turn(first)
                partner = known.get(face)
                if partner is None:
                    partner = next(i for i in unseen[1:])
                    seen[partner] = self.turn(partner)
                else:
                    self.turn(partner)
            pump(0.8)  # the half-second look at the try
        return False


def slider_percent(application, name):
    found = named(application, "slider", name)
    return round(found[0].queryValue().currentValue) if found else None


def main():
    application = the_program()
    if application is None:
        return 1
    log = EventLog()
    if not wait_for("the menu is in the tree", lambda: named(application, "frame", "Kippamoo")):
        return 1
    pump(1.0)

    # Options, the countdown off, Return.
    keys(*["Down"] * 12, "Return")
    if not wait_for("Enter on Options opens the dialog", lambda: named(application, "slider", "FX Volume"), 10):
        return 1
    keys("Tab", "Tab", "Tab", "space", "Return")
    wait_for("Return closes the dialog", lambda: not named(application, "slider", "FX Volume"), 10)

    # Up to "Pictures", Enter.
    keys(*["Up"] * 10, "Return")
    found = wait_for("Enter on Pictures opens its board", lambda: cards(application) or None, 10)
    if not found:
        return 1
    log.clear()
    board = Board(found)
    check(board.play_to_the_end(), "the whole game is played with the keys")
    won = wait_for("the end of the game is spoken",
                   lambda: [line for line in log.spoken() if line.startswith("You completed the game in ")], 5)
    print("     spoken:", log.spoken())

    # Escape back to the menu, which takes the keys again by itself.
    keys("Escape")
    check(wait_for("Escape closes the board", lambda: not cards(application), 10) is not None,
          "Escape leaves the board")

    # Options again: the effects one step up, the music two steps down.
    keys(*["Down"] * 12, "Return")
    if not wait_for("Enter on Options opens the dialog", lambda: named(application, "slider", "FX Volume"), 10):
        return 1
    effects, music = slider_percent(application, "FX Volume"), slider_percent(application, "Music Volume")
    keys("Up", "Tab", "Down", "Down")
    after = slider_percent(application, "FX Volume"), slider_percent(application, "Music Volume")
    check(after == (min(effects + 5, 100), max(music - 10, 0)),
          f"the arrows step the volumes by 5 percent ({effects}, {music} -> {after[0]}, {after[1]})")
    keys("Return")
    check(wait_for("Return closes the dialog", lambda: not named(application, "slider", "FX Volume"), 10) is not None,
          "Return closes the options")

    # Ctrl+Q ends the program; the wrapper checks how.
    keys("ctrl+q")
    return 1 if failures else 0


if __name__ == "__main__":
    run(main)
