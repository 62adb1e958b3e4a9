"""Checks Zorvik's window as a screen reader sees it on the AT-SPI bus.

Run by run_atspi.sh with the program already started on the session's accessibility bus.
It finds the application, checks the window's structure, the controls' names, roles and
geometry, the buttons' key bindings, then converts 1500 m through AT-SPI alone (setting
row 1's text, pressing Convert's action) and reads the descriptions that result. Every wait
is bounded; the first failed check ends the run with status 1.
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name is the one name for an action in every libatspi version Debian 12 has.
warnings.filterwarnings("ignore", category=DeprecationWarning)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
    return condition


def wait_for(probe, seconds):
    """The first true result of probe() within the time, else None."""
    end = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except Exception:  # the tree may be changing under us
            result = None
        if result or time.monotonic() > end:
            return result
        time.sleep(0.1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Zorvik":
            return app
    return None


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(node):
    return node.get_text(0, node.get_character_count())


def focused(nodes):
    return [n for n in nodes if n.get_state_set().contains(Atspi.StateType.FOCUSED)]


def check_activation(frame, nodes):
    """Leaves the window and activates it again: the focus a screen reader follows must come
    back to the focused control itself, not stop at the view or an unnamed container."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zorvik$"],
                            capture_output=True, text=True, timeout=10).stdout.split()
    if not check(len(window) == 1, f"X windows named Zorvik: {window}"):
        return
    active = lambda: frame.get_state_set().contains(Atspi.StateType.ACTIVE)  # noqa: E731
    check(wait_for(active, 10), "the window manager did not activate the window")
    gained = []

    def on_focus(event):
        if event.detail1 == 1:
            gained.append(event.source)

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")

    def pump(seconds):
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    subprocess.run(["xdotool", "windowminimize", "--sync", window[0]], timeout=10)
    check(wait_for(lambda: not active(), 10), "the window stayed active when minimised")
    pump(0.5)
    gained.clear()
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], timeout=10)
    check(wait_for(active, 10), "the window did not become active again")
    pump(1.5)
    listener.deregister("object:state-changed:focused")
    names = [f"{g.get_role_name()} {g.get_name()!r}" for g in gained]
    check(gained and gained[-1].get_name() == "Row 1 value, meter",
          f"focus after activating the window again: {names}")
    now = [f"{n.get_role_name()} {n.get_name()}" for n in focused([frame] + nodes)]
    check(now == ["text Row 1 value, meter"], f"focused after activating again: {now}")


def main():
    # A loaded machine, or a sanitizer build, may take long to start the window.
    app = wait_for(application, 30)
    if not check(app is not None, "no application named Zorvik on the bus"):
        return
    frame = wait_for(lambda: app.get_child_count() == 1 and app.get_child_at_index(0), 5)
    if not check(frame is not None, f"the application has {app.get_child_count()} "
                 "top-level objects, not one window"):
        return
    check(frame.get_role() == Atspi.Role.FRAME and frame.get_name() == "Zorvik",
          f"top-level object is {frame.get_role_name()} {frame.get_name()!r}, not the frame Zorvik")

    # The view, its content, and the content's 68 controls with the 12 categories inside
    # their group box.
    nodes = wait_for(lambda: (lambda found: found if len(found) >= 80 else None)(
        list(descendants(frame))), 5) or []
    by_name = {}
    counts = {}
    for node in nodes:
        role = node.get_role()
        counts[role] = counts.get(role, 0) + 1
        by_name.setdefault(node.get_name(), []).append(node)
    expected = {Atspi.Role.PUSH_BUTTON: 2, Atspi.Role.COMBO_BOX: 13, Atspi.Role.TEXT: 52,
                Atspi.Role.RADIO_BUTTON: 12}
    for role, count in expected.items():
        check(counts.get(role, 0) == count,
              f"{counts.get(role, 0)} objects of role {role.value_nick}, not {count}")
    for name in ["Convert", "Clear", "Select Unit", "Distance", "Pressure",
                 "Row 13 result symbol", "Row 7 result in notation", "Row 1 result in words"]:
        check(len(by_name.get(name, [])) == 1, f"not exactly one control named {name!r}")

    def named(prefix):
        found = [n for n in nodes if n.get_name().startswith(prefix)]
        return found[0] if len(found) == 1 else None

    # Each row's value and selector carry the unit the selector shows.
    for row in range(1, 14):
        selector = named(f"Row {row} unit")
        value = named(f"Row {row} value")
        if not check(selector is not None and value is not None, f"row {row} controls missing"):
            continue
        unit = selector.get_name().partition(": ")[2]
        check(unit != "", f"row {row} selector name {selector.get_name()!r} has no unit")
        check(value.get_name() == f"Row {row} value, {unit}",
              f"row {row} value named {value.get_name()!r}, selector {selector.get_name()!r}")
        check(selector.get_role() == Atspi.Role.COMBO_BOX and value.get_role() == Atspi.Role.TEXT,
              f"row {row} roles {selector.get_role_name()}, {value.get_role_name()}")
        states = selector.get_state_set()
        check(states.contains(Atspi.StateType.COLLAPSED)
              and not states.contains(Atspi.StateType.EXPANDED),
              f"row {row} selector not collapsed")

    if os.environ.get("ZORVIK_ATSPI_WM"):
        check_activation(frame, nodes)

    row1 = named("Row 1 value")
    # Screen coordinates, as a screen reader uses them: Qt 6.4's bridge moves only the top-left
    # corner of a rectangle it is asked for in window coordinates.
    where = row1.get_extents(Atspi.CoordType.SCREEN)
    origin = frame.get_extents(Atspi.CoordType.SCREEN)
    drawn = (where.x - origin.x, where.y - origin.y, where.width, where.height)
    check(drawn == (140, 67, 125, 41), f"row 1 value drawn at {drawn} in the window")
    check("Ctrl+Return" in row1.get_description(),
          f"row 1 value before a run: {row1.get_description()!r}")

    buttons = {}
    for name, key in [("Convert", "Ctrl+Return"), ("Clear", "Ctrl+Shift+Backspace")]:
        button = by_name[name][0]
        names = [button.get_action_name(i) for i in range(button.get_n_actions())]
        index = names.index("Press") if "Press" in names else -1
        check(index >= 0, f"{name} has no Press action: {names}")
        check(index < 0 or button.get_key_binding(index) == key,
              f"{name} Press key binding {button.get_key_binding(index)!r}, not {key!r}")
        check(not button.get_state_set().contains(Atspi.StateType.FOCUSABLE),
              f"{name} is focusable")
        buttons[name] = (button, index)

    # A conversion through AT-SPI alone.
    check(row1.set_text_contents("1500"), "setting row 1's text failed")
    check(wait_for(lambda: text_of(row1) == "1500", 3), f"row 1 reads {text_of(row1)!r}")
    button, index = buttons["Convert"]
    check(button.do_action(index), "Convert's action failed")
    reading = "1.500 km: kilometer (10^3 m), thousand meters"
    check(wait_for(lambda: row1.get_description() == reading, 3),
          f"row 1 after Convert: {row1.get_description()!r}")
    row2 = named("Row 2 value")
    print("Row 2 as read:", repr(row2.get_name()), "|", repr(row2.get_description()))
    check(row2.get_name() == "Row 2 value, kilometer"
          and row2.get_description() == "1.500 kilometers",
          "row 2 after converting 1500 m")

    button, index = buttons["Clear"]
    check(button.do_action(index), "Clear's action failed")
    check(wait_for(lambda: text_of(row1) == "" and "Ctrl+Return" in row1.get_description(), 3),
          f"row 1 after Clear: {text_of(row1)!r}, {row1.get_description()!r}")


if __name__ == "__main__":
    main()
    print("FAILED" if failures else "PASSED", f"({len(failures)} failed checks)")
    sys.exit(1 if failures else 0)
