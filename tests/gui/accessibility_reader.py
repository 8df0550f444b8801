"""Reads the program as a screen reader does, through the AT-SPI registry, and checks what a blind user gets.
Usage: accessibility_reader.py PID VOLUME
The program with process id PID tries a station that cannot be reached, at volume VOLUME. Prints what it found and
exits 1 with the reason on the first thing that is not as it should be."""
import sys
import time

import pyatspi
from gi.repository import GLib

BUTTONS = ["Vybrat a spustit", "Zastavit", "Nastavení", "O aplikaci", "Zvětšit / Zmenšit", "Minimalizovat",
           "Zavřít"]
STATUS_TEXTS = ["Rádio", "Titul", "Stav", "Čas"]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(seconds, what, find):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        spin(0.1)
    fail("not within %d s: %s" % (seconds, what))


def spin(seconds):
    """Lets the events that have come in reach their listeners."""
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def frame(app, name):
    return next((w for w in app if w is not None and w.name == name and w.getRoleName() in ("frame", "dialog")),
                None)


def main(pid, volume):
    app = wait_for(15, "the program on the accessibility bus", lambda: application(pid))
    window = wait_for(5, 'a window named "Zelvio"', lambda: frame(app, "Zelvio"))
    if window.getRoleName() != "frame":
        fail("the main window is a %s" % window.getRoleName())
    controls = list(nodes(window))[1:]
    for node in controls:
        print("  %s %r %r" % (node.getRoleName(), node.name, node.description))

    buttons = [n for n in controls if n.getRoleName() == "push button"]
    if sorted(b.name for b in buttons) != sorted(BUTTONS):
        fail("buttons: %r" % [b.name for b in buttons])
    sliders = [n for n in controls if n.getRoleName() == "slider"]
    if [s.name for s in sliders] != ["Hlasitost"]:
        fail("sliders: %r" % [s.name for s in sliders])
    slider = sliders[0].queryValue()
    if (slider.currentValue, slider.minimumValue, slider.maximumValue) != (volume, 0, 100):
        fail("volume %r of %r..%r" % (slider.currentValue, slider.minimumValue, slider.maximumValue))
    texts = {n.description: n for n in controls if n.getRoleName() == "label" and n.description}
    if sorted(texts) != sorted(STATUS_TEXTS):
        fail("status texts: %r" % sorted(texts))
    # Nothing else speaks: the window's picture and body are nameless.
    unnamed = [n.getRoleName() for n in controls if not n.name and n not in texts.values()]
    if any(role != "filler" for role in unnamed):
        fail("unnamed controls that are not fillers: %r" % unnamed)

    # Announcements: the texts that change say so, the time that ticks every second does not, a volume set by the
    # reader is announced and kept.
    changed = []
    pyatspi.Registry.registerEventListener(lambda e: changed.append((e.type, e.source)),
                                           "object:property-change:accessible-name",
                                           "object:property-change:accessible-value")
    spin(0.5)  # the program learns of the listener
    time_before = texts["Čas"].name
    sliders[0].queryValue().currentValue = volume + 7
    spin(4.5)  # longer than either phase of the status display
    if texts["Čas"].name == time_before:
        fail("the time label stands still at %r" % time_before)
    announced = [n.description or n.name for kind, n in changed if kind.endswith("accessible-name")]
    print("  names announced:", announced)
    if "Čas" in announced:
        fail("the time label is announced as it ticks")
    if not announced or not set(announced) <= {"Rádio", "Titul", "Stav"}:
        fail("the status texts' changes not announced as theirs")
    if not any(kind.endswith("accessible-value") and n.name == "Hlasitost" for kind, n in changed):
        fail("the volume change not announced")
    if sliders[0].queryValue().currentValue != volume + 7:
        fail("the volume set is %r" % sliders[0].queryValue().currentValue)

    # The play button pressed through its action opens the selection dialog, whose list says what it lists.
    play = next(b for b in buttons if b.name == "Vybrat a spustit").queryAction()
    actions = [play.getName(i) for i in range(play.nActions)]
    if "Press" not in actions:
        fail("the play button's actions: %r" % actions)
    play.doAction(actions.index("Press"))
    dialog = wait_for(10, "the selection dialog", lambda: frame(app, "Výběr rádia"))
    lists = [n.name for n in nodes(dialog) if n.getRoleName() in ("list", "list box", "table", "tree table")]
    print("  selection dialog lists:", lists)
    if "Seznam rádií" not in lists:
        fail("no list named Seznam rádií in the selection dialog: %r" % lists)
    print("OK")


main(int(sys.argv[1]), int(sys.argv[2]))
