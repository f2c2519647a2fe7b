#!/usr/bin/python3
"""MATE's screen-saver settings window seen through AT-SPI, as a screen reader sees it, for
mate_e2e_test.sh (run as the window's user, on its session bus).

    mate_preferences_probe.py PID rows            the saver list's names, one a line, the
                                                  selected one marked with a leading "*"
    mate_preferences_probe.py PID where ROLE NAME  the first such object's place, WxH+X+Y

PID is the settings window's process. Waits up to 30 s for the window and the object; ends with
status 1 and a line on standard error when they do not come.
"""
import sys
import time

import pyatspi

WINDOW = "Screensaver Preferences"


def wait_for(condition, limit=30.0):
    end = time.time() + limit
    while time.time() < end:
        try:
            value = condition()
            if value:
                return value
        except Exception:  # an object that went away while we looked: look again
            pass
        time.sleep(0.1)
    return None


def window(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            for child in app:
                if child is not None and child.name == WINDOW:
                    return child
    return None


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda o: o is not None and o.getRoleName() == role and
                                  o.name == name, True)


def rows(root):
    cells = pyatspi.findAllDescendants(root, lambda o: o is not None and
                                       o.getRoleName() == "table cell" and o.name)
    return [("*" if c.getState().contains(pyatspi.STATE_SELECTED) else "") + c.name for c in cells]


def place(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{e.width}x{e.height}+{e.x}+{e.y}" if e.width > 0 and e.height > 0 else None


def main():
    pid, what = int(sys.argv[1]), sys.argv[2]
    root = wait_for(lambda: window(pid))
    if root is None:
        sys.exit(f"no window \"{WINDOW}\" of process {pid}")
    if what == "rows":
        names = wait_for(lambda: rows(root))
        print("\n".join(names or []))
    elif what == "where":
        role, name = sys.argv[3], sys.argv[4]
        found = wait_for(lambda: place(find(root, role, name)))
        if found is None:
            sys.exit(f"no {role} \"{name}\" in \"{WINDOW}\"")
        print(found)
    else:
        sys.exit(f"unknown request {what}")


main()
