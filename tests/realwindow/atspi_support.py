"""Reading the running program as a screen reader does, through AT-SPI, and
driving it with real keys (xdotool). Shared by the real-window checks."""
import atexit
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        failures.append(message)
    return condition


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


def the_program():
    """The program whose process id the check was given, once it is on the bus."""
    pid = int(sys.argv[1])
    return wait_for("the program appears on the AT-SPI bus", lambda: program_application(pid))


def run(check_program):
    """Runs a check and exits 0 when every check held, 1 otherwise."""
    status = check_program()
    print(f"{len(failures)} failed" if failures else "all checks held")
    sys.exit(1 if status or failures else 0)


def pump(seconds):
    """Lets the events the program sends arrive, for about this long."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_for(description, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        pump(0.2)
    check(False, description)
    return None


def focused(accessible):
    """Whether it has the focus now: its state read afresh, not from the cache
    that only a process listening to state changes keeps up to date."""
    try:
        accessible.clear_cache()
        return accessible.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def named(application, role, name):
    return [a for a in walk(application) if a.getRoleName() == role and a.name == name]


def cards(application):
    return [a for a in walk(application) if a.getRoleName() == "push button" and a.name.startswith("card ")]


def dump(application):
    print("     what the tree holds:")
    for accessible in walk(application):
        print(f"       {accessible.getRoleName()}: {accessible.name!r}")


def keys(*names, settle=0.3):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    pump(settle)


class EventLog:
    """The AT-SPI events a screen reader acts on by itself: a focus moving to
    a control, and a notification showing, which it speaks with its name.

    They are recorded by a process of their own that does nothing else: one
    that is busy when the program sends a key to the screen readers' registry
    would hold that key up."""

    def __init__(self):
        self._file = tempfile.NamedTemporaryFile(prefix="atspi-events-", suffix=".txt")
        self._recorder = subprocess.Popen([sys.executable, __file__, self._file.name])
        atexit.register(self._recorder.terminate)
        pump(1.0)  # until it listens

    def lines(self):
        with open(self._file.name, encoding="utf-8") as recorded:
            return [line.rstrip("\n").split("\t") for line in recorded if line.count("\t") == 3]

    def clear(self):
        pump(0.3)
        self._skip = len(self.lines())

    def events(self):
        return self.lines()[getattr(self, "_skip", 0):]

    def spoken(self):
        """The lines of the notifications shown so far."""
        return [name for kind, shown, role, name in self.events()
                if kind.startswith("object:state-changed:showing") and shown == "1" and role == "notification"]

    def focused(self):
        return [(role, name) for kind, gained, role, name in self.events()
                if kind.startswith("object:state-changed:focused") and gained == "1"]


def record_events(path):
    """Writes each event to the file as a line: type, detail, role, name."""
    with open(path, "a", encoding="utf-8", buffering=1) as out:
        def record(event):
            try:
                fields = [event.type, str(event.detail1), event.source.getRoleName(), event.source.name]
                out.write("\t".join(field.replace("\t", " ").replace("\n", " ") for field in fields) + "\n")
            except Exception:
                pass
        # Names are read from a cache that their change events keep up to date,
        # as in a screen reader, which listens to them all.
        pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(record, "object:state-changed:showing", "object:state-changed:focused")
        pyatspi.Registry.start()


if __name__ == "__main__":
    record_events(sys.argv[1])
