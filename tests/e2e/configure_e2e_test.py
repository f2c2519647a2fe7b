#!/usr/bin/python3
"""The real `aerolume /c` in a real X server, found and driven through AT-SPI like a screen reader
would, with xdotool where a real pointer or keyboard is needed, and the screen read back to see
the live preview.

    tests/support/with-session-bus tests/support/with-xvfb /usr/bin/python3 configure_e2e_test.py AEROLUME DATA_FOLDER VERSION [--scales]

DATA_FOLDER is an installation's data folder (the build tree's data/ with its skies). Each case
runs on a fresh installation: the sky folders linked, the settings files copied. Message boxes go
to the unattended log. Waits poll for a condition with a generous limit; nothing is timed.
With --scales only the cases of the screen scales run, meant for a screen of 2560 x 1600
(AEROLUME_XVFB_SCREEN=2560x1600x24), as a 4K laptop's is, at 200% and at 100%.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import window_e2e  # noqa: E402
from window_e2e import NO_SKY_TEXT, Cases, DataFolder, line_count  # noqa: E402

AEROLUME, DATA, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
SCALES_ONLY = "--scales" in sys.argv[4:]
WORK = tempfile.mkdtemp(prefix="aerolume-configure-e2e-")
INSTALL = os.path.join(WORK, "install")
DATA_FOLDER = os.path.join(INSTALL, "data")
SKIES = ["clear-midday", "golden-evening", "dusk"]
NO_SKY_LINE = "Configuration error\t" + NO_SKY_TEXT
DATA_FILES = DataFolder(DATA_FOLDER, SKIES)
scenario_file, options_file = DATA_FILES.scenario_file, DATA_FILES.options_file
read, option = DATA_FILES.read, DATA_FILES.option
cases = Cases("configure e2e")
check = cases.check

# Every key press is one press. With the server's autorepeat on, a key whose release comes more than
# 660 ms after its press (xdotool held up on a busy machine) repeats: a check box then toggles twice
# and looks untouched, a slider moves too far.
subprocess.run(["xset", "r", "off"], check=True)


def wait_for(condition, limit=20.0):
    # An accessible object may go away while the condition looks at it: it looks again.
    return window_e2e.wait_for(condition, limit, 0.05, retry_errors=True)


def log_lines():
    return window_e2e.log_lines(os.path.join(WORK, "log"))


def frames():
    return line_count(os.path.join(WORK, "frames"))


class Configure:
    """One run of `aerolume /c` on a fresh installation."""

    def __init__(self, flags=(1, 1, 1), answer="", scale=None, **options):
        shutil.rmtree(WORK + "/install", ignore_errors=True)
        for name in ("log", "frames", "urls", "stderr"):
            if os.path.exists(os.path.join(WORK, name)):
                os.remove(os.path.join(WORK, name))
        os.makedirs(DATA_FOLDER)
        for entry in os.listdir(DATA):
            if os.path.isdir(os.path.join(DATA, entry)):
                os.symlink(os.path.join(DATA, entry), os.path.join(DATA_FOLDER, entry))
        with open(os.path.join(DATA_FOLDER, "defaultScenario.xml"), "w") as f:
            f.write(scenario_file(flags))
        # Sky changes off unless asked: the first sky shows at once instead of fading in.
        with open(os.path.join(DATA_FOLDER, "options.xml"), "w") as f:
            f.write(options_file(**{"changeSkyDuring": 0, **options}))
        os.makedirs(os.path.join(WORK, "keys", "Brightfold"), exist_ok=True)
        with open(os.path.join(WORK, "keys", "Brightfold", "Aerolume.conf"), "w") as f:
            f.write(f"Dir={INSTALL}\n")
        self.before = {name: read(name) for name in ("defaultScenario.xml", "options.xml")}
        env = dict(os.environ, XDG_CONFIG_DIRS=os.path.join(WORK, "keys"),
                   XDG_CONFIG_HOME=os.path.join(WORK, "home"),
                   AEROLUME_MESSAGE_LOG=os.path.join(WORK, "log"), AEROLUME_MESSAGE_ANSWER=answer,
                   AEROLUME_FRAME_LOG=os.path.join(WORK, "frames"),
                   PATH=os.path.join(WORK, "bin") + ":" + os.environ["PATH"])
        # The toolkit's sizes are the screen's pixels divided by the scale (GDK_SCALE, as GNOME
        # sets it on screens at 200%), and so are the positions and sizes AT-SPI reports.
        self.scale = scale or 1
        if scale:
            env["GDK_SCALE"] = str(scale)
        self.windows_seen = []  # the names of the program's windows seen on the screen while it opened
        with open(os.path.join(WORK, "stderr"), "w") as err:
            self.process = subprocess.Popen([AEROLUME, "/c"], env=env, stdout=subprocess.DEVNULL, stderr=err)
        self.window = wait_for(self._find_window)
        self._note_windows()
        if self.window is None:
            self.close()
            raise RuntimeError(f"the configuration window did not appear; windows shown: {self.windows_seen}")
        wait_for(lambda: frames() >= 3)

    def _note_windows(self):
        for name in shown_windows(self.process.pid):
            if name not in self.windows_seen:
                self.windows_seen.append(name)

    def _find_window(self):
        self._note_windows()
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                for window in app:
                    if window is not None and window.name == "Aerolume Screen Saver" and \
                            self.find("push button", "OK", window):
                        return window
        return None

    def find(self, role, name, root=None):
        def matches(o):
            return o is not None and o.getRoleName() == role and o.name == name
        return pyatspi.findDescendant(root or self.window, matches, True)

    def find_all(self, role, root=None):
        return pyatspi.findAllDescendants(root or self.window, lambda o: o is not None and o.getRoleName() == role)

    @staticmethod
    def extents(o):
        e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def pixels(self, o):
        """The control's rectangle in the screen's pixels."""
        return tuple(v * self.scale for v in self.extents(o))

    @staticmethod
    def state(o, state):
        return o.getState().contains(state)

    def click(self, o):
        """A real click in the middle of the control."""
        x, y, w, h = self.pixels(o)
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)

    def press(self, role, name):
        self.click(self.find(role, name))

    def select_tab(self, index):
        self.find("page tab list", "").querySelection().selectChild(index)
        tab = self.find_all("page tab")[index]
        wait_for(lambda: self.state(tab, pyatspi.STATE_SELECTED))

    def slider(self, name):
        return self.find("slider", name)

    def value(self, name):
        return int(round(self.slider(name).queryValue().currentValue))

    def set_value(self, name, value):
        self.slider(name).queryValue().currentValue = value
        wait_for(lambda: self.value(name) == value)

    def checked(self, role, name):
        return self.state(self.find(role, name), pyatspi.STATE_CHECKED)

    def rows(self):
        """(path, checked, selected) of each row of the sky list."""
        table = self.find("table", "Skies").queryTable()
        return [(table.getAccessibleAt(r, 1).name,
                 self.state(table.getAccessibleAt(r, 0), pyatspi.STATE_CHECKED),
                 table.isRowSelected(r)) for r in range(table.nRows)]

    def row_box(self, row):
        return self.find("table", "Skies").queryTable().getAccessibleAt(row, 0)

    def x_window(self):
        ids = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid), "--name",
                              "^Aerolume Screen Saver$"], capture_output=True, text=True).stdout.split()
        x, y, w, h = self.pixels(self.window)
        for wid in ids:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", wid], capture_output=True, text=True).stdout
            if f"{w}x{h}" in geometry:
                return wid
        return ids[0] if ids else None

    def keys(self, *names, window=None):
        """Real key presses, with the keyboard focus on the window (there is no window manager)."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window or self.x_window(), "key", *names], check=True)

    def type_into(self, control, *names):
        """Real key presses into a control that has been given the keyboard focus."""
        subprocess.run(["xdotool", "windowfocus", "--sync", self.x_window()], check=True)
        control.queryComponent().grabFocus()
        focused = wait_for(lambda: self.state(control, pyatspi.STATE_FOCUSED) or
                           any(self.state(child, pyatspi.STATE_FOCUSED) for child in control if child))
        if not focused:
            raise RuntimeError(f"{control.name} did not take the focus")
        subprocess.run(["xdotool", "key", *names], check=True)

    def full_screen_window(self):
        """The full-screen preview's X window, once it covers the screen."""
        size = "{}x{}".format(*screen_size())
        for wid in subprocess.run(["xdotool", "search", "--pid", str(self.process.pid), "--name",
                                   "^Aerolume Screen Saver$"], capture_output=True, text=True).stdout.split():
            if size in subprocess.run(["xdotool", "getwindowgeometry", wid], capture_output=True, text=True).stdout:
                return wid
        return None

    def stderr_lines(self):
        with open(os.path.join(WORK, "stderr")) as f:
            return f.read().splitlines()

    def alive(self):
        return self.process.poll() is None

    def ends(self):
        """Waits for the window to close; its exit status, or None if it stays open."""
        try:
            return self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None

    def stays_open(self):
        """Still running once the window has handled what came before (a frame after a pause)."""
        seen = frames()
        wait_for(lambda: frames() >= seen + 5)
        return self.alive()

    def unchanged(self):
        return {name: read(name) for name in self.before} == self.before

    def close(self):
        if self.alive():
            self.process.kill()
            self.process.wait()
        for line in self.stderr_lines():
            print(f"  {cases.name}: stderr: {line}", flush=True)


# Screen pixels, read from the X server. A large area is read as every second or fourth pixel each
# way: the same pixels at every grab, so that two grabs still compare.
def grab(x, y, w, h):
    step = 1
    while w * h > 300_000 * step * step:
        step *= 2
    # 8 bits a sample: ImageMagick writes 16 by default, and its byte pairs read as 8-bit pixels
    # made a dark violet sky (red and green under 24) half "black".
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                          "ppm:-"], capture_output=True, check=True).stdout
    if step > 1:
        ppm = subprocess.run(["convert", "ppm:-", "-sample", f"{w // step}x{h // step}!", "-depth", "8", "ppm:-"],
                             input=ppm, capture_output=True, check=True).stdout
    fields = ppm.split(maxsplit=4)
    return fields[4]


def shown_windows(pid):
    """The names of the program's windows on the screen: the top-level windows that carry its process id."""
    names = []
    for wid in subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                              capture_output=True, text=True).stdout.split():
        owner = subprocess.run(["xprop", "-id", wid, "_NET_WM_PID"], capture_output=True, text=True).stdout
        if owner.strip().endswith(f"= {pid}"):
            names.append(subprocess.run(["xdotool", "getwindowname", wid], capture_output=True, text=True).stdout.strip())
    return names


def screen_size():
    width, height = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                   check=True).stdout.split()
    return int(width), int(height)


def quarters(rect):
    x, y, w, h = rect
    return {"upper left": (x, y, w // 2, h // 2), "upper right": (x + w // 2, y, w - w // 2, h // 2),
            "lower left": (x, y + h // 2, w // 2, h - h // 2),
            "lower right": (x + w // 2, y + h // 2, w - w // 2, h - h // 2)}


def differs(a, b):
    """Mean absolute difference of two grabs of the same rectangle, 0 to 255."""
    return sum(abs(p - q) for p, q in zip(a[::7], b[::7])) / max(1, len(a[::7]))


def sky_like(pixels, background):
    """Share of pixels unlike the window's background colour."""
    count = len(pixels) // 3
    unlike = 0
    for i in range(0, len(pixels) - 2, 3 * 5):
        if max(abs(pixels[i + k] - background[k]) for k in range(3)) > 24:
            unlike += 1
    return unlike / max(1, count // 5)


def animated(rect, pause=0.7):
    first = grab(*rect)
    time.sleep(pause)
    return differs(first, grab(*rect)) > 0.5


def unchanged(a, b):
    """Two grabs of one rectangle alike but for noise: nothing in it was drawn anew between them."""
    return differs(a, b) < 0.05


def still(rect, pause=0.7):
    first = grab(*rect)
    time.sleep(pause)
    return unchanged(first, grab(*rect))


CASES = []


def case(function):
    CASES.append(function)
    return function


@case
def opens_with_the_stored_settings_and_names_every_control():
    c = Configure(flags=(1, 0, 1), zSpeed=150, xSpeed=20, changeFrequency=3, changeSkyAtStartUp=0,
                  SleepEnabled=0, IgnoreMouseMove=1)
    try:
        check("window name", "Aerolume Screen Saver", c.window.name)
        check("tabs", ["Clouds settings", "General settings", "About"], [t.name for t in c.find_all("page tab")])
        check("first tab selected", True, c.state(c.find_all("page tab")[0], pyatspi.STATE_SELECTED))
        check("speed shown at the end of its slider", 100, c.value("Clouds speed"))
        check("direction", 20, c.value("Direction"))
        check("frequency", 3, c.value("Sky change frequency"))
        check("frequency disabled while skies do not change", False,
              c.state(c.slider("Sky change frequency"), pyatspi.STATE_SENSITIVE))
        check("change sky", False, c.checked("check box", "Change sky"))
        check("random sky", False, c.checked("check box", "Choose random sky at startup"))
        check("rows: file order, marks, no selection",
              [(SKIES[0], True, False), (SKIES[1], False, False), (SKIES[2], True, False)], c.rows())
        check("live preview named", True, c.find("panel", "Live preview") is not None)
        placeholder = c.find("push button", "Preview", c.find_all("page tab")[0])
        check("placeholder disabled", False, c.state(placeholder, pyatspi.STATE_SENSITIVE))
        check("preview over the placeholder", c.extents(placeholder), c.extents(c.find("panel", "Live preview")))
        for name in ("Help", "Preview", "Cancel", "OK", "All ON", "All OFF"):
            check(f"button {name}", True, c.find("push button", name) is not None)
        c.select_tab(1)
        check("power management", False, c.checked("check box", "Enable power management"))
        check("ignore mouse moving", True, c.checked("check box", "Ignore mouse moving"))
        check("play sounds", False, c.checked("check box", "Play sounds"))
        check("aspect", False, c.checked("check box", "Keep 1:1.6 aspect ratio"))
        c.select_tab(2)
        check("version line", True, c.find("label", f"Aerolume Screen Saver v{VERSION} build 13.12.09") is not None)
        for name in ("Check latest version", "Click here to try it for free"):
            check(f"button {name}", True, c.find("push button", name) is not None)
        check("stored speed kept until the slider is moved", b'<zSpeed v="150" />' in c.before["options.xml"], True)
        c.press("push button", "Cancel")
        check("exit status", 0, c.ends())
        check("files untouched", True, c.unchanged())
        check("no boxes", [], log_lines())
    finally:
        c.close()


@case
def cancel_and_escape_leave_both_files_byte_identical():
    for how in ("Cancel", "Escape"):
        c = Configure()
        try:
            c.set_value("Clouds speed", 80)
            c.set_value("Direction", 10)
            c.press("check box", "Change sky")
            c.press("push button", "All OFF")
            c.select_tab(1)
            c.press("check box", "Ignore mouse moving")
            check(f"{how}: taken over in the window", True, c.checked("check box", "Ignore mouse moving"))
            if how == "Cancel":
                c.press("push button", "Cancel")
            else:
                c.keys("Escape")
            check(f"{how}: exit status", 0, c.ends())
            check(f"{how}: files untouched", True, c.unchanged())
        finally:
            c.close()


@case
def ok_writes_the_sky_list_and_the_options():
    c = Configure(flags=(1, 1, 0))
    try:
        c.set_value("Clouds speed", 70)
        c.set_value("Direction", 30)
        c.press("check box", "Change sky")
        check("frequency enabled with sky changes", True,
              c.state(c.slider("Sky change frequency"), pyatspi.STATE_SENSITIVE))
        c.set_value("Sky change frequency", 8)
        c.click(c.row_box(2))  # the third sky's box: marked, and the row selected
        wait_for(lambda: c.rows()[2][1:] == (True, True))
        c.select_tab(1)
        c.press("check box", "Ignore mouse moving")
        c.press("check box", "Keep 1:1.6 aspect ratio")
        c.press("push button", "OK")
        check("exit status", 0, c.ends())
        check("sky list", scenario_file((1, 1, 1)).encode(), read("defaultScenario.xml"))
        for name, value in (("zSpeed", 70), ("xSpeed", 30), ("changeSkyDuring", 1), ("changeFrequency", 8),
                            ("IgnoreMouseMove", 1), ("KeepAspect_1_6", 1), ("SleepEnabled", 1)):
            check(name, value, option(name))
        check("no boxes", [], log_lines())
    finally:
        c.close()


@case
def keyboard_changes_count_and_enter_is_ok():
    c = Configure(flags=(1, 1, 1))
    try:
        c.type_into(c.slider("Clouds speed"), "Right", "Right", "Right")
        wait_for(lambda: c.value("Clouds speed") == 53)
        # The space bar on the focused row of the list toggles its mark.
        c.type_into(c.find("table", "Skies"), "space")
        wait_for(lambda: not c.rows()[0][1])
        # Tab goes on in the templates' order: from "Choose random sky at startup" to "Change sky",
        # where the space bar ticks it as a user at the keyboard would, enabling the frequency slider.
        c.type_into(c.find("check box", "Choose random sky at startup"), "Tab")
        check("tab order", True, wait_for(lambda: c.state(c.find("check box", "Change sky"), pyatspi.STATE_FOCUSED)))
        c.keys("space")
        check("change sky from the space bar", True, wait_for(lambda: c.checked("check box", "Change sky")))
        check("frequency enabled from the keyboard", True,
              c.state(c.slider("Sky change frequency"), pyatspi.STATE_SENSITIVE))
        c.type_into(c.find("check box", "Choose random sky at startup"), "space")
        wait_for(lambda: not c.checked("check box", "Choose random sky at startup"))
        c.type_into(c.slider("Direction"), "Return")
        check("exit status", 0, c.ends())
        check("speed from the arrow keys", 53, option("zSpeed"))
        check("random sky from the space bar", 0, option("changeSkyAtStartUp"))
        check("sky changes from the space bar", 1, option("changeSkyDuring"))
        check("mark from the space bar", scenario_file((0, 1, 1)).encode(), read("defaultScenario.xml"))
    finally:
        c.close()


@case
def the_space_bar_toggles_each_check_box_of_the_clouds_page_both_ways():
    for name, option_name in (("Change sky", "changeSkyDuring"), ("Choose random sky at startup", "changeSkyAtStartUp")):
        for stored in (0, 1):
            c = Configure(**{option_name: stored})
            try:
                box = c.find("check box", name)
                c.type_into(box, "space")
                check(f"{name} from {stored}: toggled", True,
                      wait_for(lambda: c.checked("check box", name) == (not stored)))
                if name == "Change sky":
                    check(f"{name} from {stored}: frequency slider follows", not stored,
                          c.state(c.slider("Sky change frequency"), pyatspi.STATE_SENSITIVE))
                c.type_into(box, "Return")
                check(f"{name} from {stored}: exit status", 0, c.ends())
                check(f"{name} from {stored}: saved", 1 - stored, option(option_name))
            finally:
                c.close()


@case
def ok_with_no_sky_and_retry_keeps_the_window_and_writes_nothing():
    c = Configure(answer="retry")
    try:
        c.press("push button", "All OFF")
        wait_for(lambda: not any(checked for _, checked, _ in c.rows()))
        c.press("push button", "OK")
        wait_for(lambda: log_lines())
        check("box", [NO_SKY_LINE], log_lines())
        check("window stays open", True, c.stays_open())
        check("files untouched", True, c.unchanged())
        check("marks as they were", [False, False, False], [checked for _, checked, _ in c.rows()])
        c.press("push button", "Cancel")
        check("exit status", 0, c.ends())
        check("files untouched after Cancel", True, c.unchanged())
    finally:
        c.close()


@case
def ok_with_no_sky_and_cancel_enables_every_sky_and_saves():
    c = Configure(flags=(1, 0, 1), answer="cancel")
    try:
        c.set_value("Clouds speed", 40)
        c.press("push button", "All OFF")
        wait_for(lambda: not any(checked for _, checked, _ in c.rows()))
        c.press("push button", "OK")
        check("exit status", 0, c.ends())
        check("box", [NO_SKY_LINE], log_lines())
        check("every sky enabled", scenario_file((1, 1, 1)).encode(), read("defaultScenario.xml"))
        check("options saved", 40, option("zSpeed"))
    finally:
        c.close()


@case
def a_failed_save_keeps_the_window_and_the_changes_until_it_succeeds():
    c = Configure()
    try:
        # options.xml becomes a folder: nobody, root included, can replace it with a file, and the
        # user's own settings folder cannot be made either.
        os.remove(os.path.join(DATA_FOLDER, "options.xml"))
        os.makedirs(os.path.join(DATA_FOLDER, "options.xml"))
        with open(os.path.join(WORK, "home"), "w"):
            pass
        c.set_value("Clouds speed", 66)
        c.press("push button", "OK")
        wait_for(lambda: log_lines())
        lines = log_lines()
        check("one box", 1, len(lines))
        caption, _, text = (lines[0] if lines else "").partition("\t")
        check("caption", "Settings not saved", caption)
        check("names the file", True, os.path.join(DATA_FOLDER, "options.xml") in text.replace("//", "/"))
        check("gives the reason", True, "Is a directory" in text)
        check("window stays open", True, c.stays_open())
        check("change kept", 66, c.value("Clouds speed"))
        os.rmdir(os.path.join(DATA_FOLDER, "options.xml"))
        c.press("push button", "OK")
        check("exit status", 0, c.ends())
        check("saved on the second try", 66, option("zSpeed"))
    finally:
        os.remove(os.path.join(WORK, "home")) if os.path.isfile(os.path.join(WORK, "home")) else None
        c.close()


@case
def the_live_preview_follows_the_tabs_and_the_full_screen():
    # Dusk only: a violet and rose sky, never mistaken for the window's pale grey.
    c = Configure(flags=(0, 0, 1))
    try:
        preview = c.find("panel", "Live preview")
        placeholder = c.find("push button", "Preview", c.find_all("page tab")[0])
        rect = c.extents(placeholder)
        x, y, w, h = c.extents(c.window)
        background = grab(x + w - 40, y + h - 8, 1, 1)  # a corner of the window: its plain colour
        check("tab 0: the sky inside the placeholder", True,
              wait_for(lambda: sky_like(grab(*rect), background) > 0.9))
        check("tab 0: animated", True, animated(rect))
        for tab in (1, 2):
            c.select_tab(tab)
            wait_for(lambda: not c.state(preview, pyatspi.STATE_SHOWING))
            check(f"tab {tab}: preview hidden", False, c.state(preview, pyatspi.STATE_SHOWING))
            check(f"tab {tab}: nothing of it moves there", True, still(rect))
        screen = (0, 0, *screen_size())
        corner = (0, 0, 60, 40)  # outside the window: the bare screen
        # Preview on another tab: full screen, then back hidden.
        c.press("push button", "Preview")
        check("full screen from tab 2", True, wait_for(lambda: sky_like(grab(*corner), b"\0\0\0") > 0.9))
        check("full screen animated", True, animated(screen, 1.2))
        c.click(c.window)  # anywhere: the full-screen view is on top
        check("back from a click", True, wait_for(lambda: sky_like(grab(*corner), b"\0\0\0") < 0.1))
        check("still open after the click", True, c.stays_open())
        check("tab 2 still shown", True, c.state(c.find_all("page tab")[2], pyatspi.STATE_SELECTED))
        check("preview hidden again", True, still(rect))
        c.select_tab(0)
        check("tab 0 again: animated sky over the placeholder", True,
              wait_for(lambda: animated(rect) and sky_like(grab(*rect), background) > 0.9))
        check("tab 0 again: over the placeholder", c.extents(placeholder), c.extents(preview))
        for key in ("Escape", "Return"):
            c.press("push button", "Preview")
            check(f"full screen for {key}", True, wait_for(lambda: sky_like(grab(*corner), b"\0\0\0") > 0.9))
            c.keys(key, window=wait_for(c.full_screen_window))
            check(f"back from {key}", True, wait_for(lambda: sky_like(grab(*corner), b"\0\0\0") < 0.1))
            check(f"{key} does not reach the window", True, c.stays_open())
            check(f"after {key}: the sky over the placeholder", True,
                  wait_for(lambda: animated(rect) and sky_like(grab(*rect), background) > 0.9))
        check("files untouched", True, c.unchanged())
    finally:
        c.close()


@case
def moving_the_window_keeps_the_preview_over_the_placeholder():
    c = Configure()
    try:
        subprocess.run(["xdotool", "windowmove", "--sync", c.x_window(), "40", "30"], check=True)
        placeholder = c.find("push button", "Preview", c.find_all("page tab")[0])
        preview = c.find("panel", "Live preview")
        wait_for(lambda: c.extents(c.window)[:2] == (40, 30))
        check("window moved", (40, 30), c.extents(c.window)[:2])
        check("preview over the placeholder", c.extents(placeholder), c.extents(preview))
        check("the sky is there", True, animated(c.extents(placeholder)))
    finally:
        c.close()


@case
def help_and_about_buttons_open_the_makers_pages():
    os.makedirs(os.path.join(WORK, "bin"), exist_ok=True)
    opener = os.path.join(WORK, "bin", "xdg-open")
    with open(opener, "w") as f:
        f.write(f'#!/bin/sh\necho "$1" >> {WORK}/urls\n')
    os.chmod(opener, 0o755)
    c = Configure()
    try:
        def urls():
            try:
                with open(os.path.join(WORK, "urls")) as f:
                    return f.read().splitlines()
            except FileNotFoundError:
                return []
        c.press("push button", "Help")
        wait_for(lambda: len(urls()) == 1)
        c.select_tab(2)
        c.press("push button", "Check latest version")
        wait_for(lambda: len(urls()) == 2)
        c.press("push button", "Click here to try it for free")
        wait_for(lambda: len(urls()) == 3)
        check("pages opened", ["https://aerolume.example/help", f"https://aerolume.example/latest?version={VERSION}",
                               "https://aerolume.example/other-saver"], urls())
        check("window stays open", True, c.stays_open())
    finally:
        c.close()
        os.remove(opener)


# Every control of the window by its name: those of the window itself, then of each tab.
CONTROLS = {
    None: [("page tab", "Clouds settings"), ("page tab", "General settings"), ("page tab", "About")] +
          [("push button", name) for name in ("Help", "Preview", "Cancel", "OK")],
    0: [("push button", "All ON"), ("push button", "All OFF"), ("table", "Skies"), ("slider", "Clouds speed"),
        ("slider", "Direction"), ("slider", "Sky change frequency"), ("check box", "Change sky"),
        ("check box", "Choose random sky at startup"), ("panel", "Live preview")],
    1: [("check box", name) for name in
        ("Enable power management", "Ignore mouse moving", "Play sounds", "Keep 1:1.6 aspect ratio")],
    2: [("push button", "Check latest version"), ("push button", "Click here to try it for free"),
        ("label", f"Aerolume Screen Saver v{VERSION} build 13.12.09")],
}

# GDK_SCALE on the same screen: 200% as GNOME sets it on a 4K screen, and 100%.
SCALES = (2, 1)
SCALE_CASES = []


def scale_case(function):
    SCALE_CASES.append(function)
    return function


def sky_in_each_quarter(rect, background, pause=0.7, limit=40.0):
    """What each quarter of the rectangle shows: "blank" (like the window or black), "still" or
    "sky" (unlike both, and changed since it first looked like sky), looked at every pause until
    every quarter has shown sky or the limit passes. A quarter that holds little but the sky's
    background (often an upper one, where the clouds are few and far) changes only as a cloud
    passes, slowly: each look is set against the first, so slow change adds up, while a part of the
    screen that nothing draws any more stays the same to the byte."""
    first = {}
    seen = {}

    def every_quarter_sky():
        time.sleep(pause)
        for name, quarter in quarters(rect).items():
            if seen.get(name) == "sky":
                continue
            pixels = grab(*quarter)
            if sky_like(pixels, background) < 0.9 or sky_like(pixels, b"\0\0\0") < 0.9:
                seen[name] = "blank"
            elif name not in first:
                first[name], seen[name] = pixels, "still"
            else:
                seen[name] = "still" if unchanged(first[name], pixels) else "sky"
        return all(state == "sky" for state in seen.values())
    wait_for(every_quarter_sky, limit)
    return seen


ALL_SKY = {name: "sky" for name in ("upper left", "upper right", "lower left", "lower right")}


# A failed check of the dialog toolkit, as its own handler writes it and as the module's does.
TOOLKIT_CHECK = re.compile(r'assert ".*" failed in |dialog toolkit\'s check failed')


@scale_case
def at_each_scale_the_window_opens_alone_with_its_controls_and_the_sky_fills_the_preview():
    for scale in SCALES:
        # Dusk only: a violet and rose sky, never mistaken for the window's grey or for black.
        c = Configure(flags=(0, 0, 1), scale=scale)
        try:
            check(f"{scale}x: windows shown while opening", ["Aerolume Screen Saver"], c.windows_seen)
            geometry = subprocess.run(["xdotool", "getwindowgeometry", c.x_window()], capture_output=True,
                                      text=True).stdout
            check(f"{scale}x: the window's size in the screen's pixels", "{}x{}".format(*c.pixels(c.window)[2:]),
                  geometry.split("Geometry: ")[1].split()[0])
            # Checked before any tab is changed: the keyboard focus then goes into the Clouds page's
            # first control, the sky list, whose first row it selects, and the preview shows that sky.
            placeholder = c.pixels(c.find("push button", "Preview", c.find_all("page tab")[0]))
            x, y, w, h = c.pixels(c.window)
            background = grab(x + w - 40 * scale, y + h - 8 * scale, 1, 1)  # a corner of the window
            check(f"{scale}x: the preview over its placeholder", placeholder,
                  c.pixels(c.find("panel", "Live preview")))
            check(f"{scale}x: sky in each quarter of the placeholder", ALL_SKY,
                  sky_in_each_quarter(placeholder, background))

            c.press("push button", "Preview")
            screen = (0, 0, *screen_size())
            check(f"{scale}x: sky in each quarter of the screen", ALL_SKY,
                  sky_in_each_quarter(screen, b"\0\0\0", 1.5))
            c.keys("Escape", window=wait_for(c.full_screen_window))
            corner = (0, 0, 60 * scale, 40 * scale)  # outside the window: the bare screen
            check(f"{scale}x: Escape brings the window back", True,
                  wait_for(lambda: sky_like(grab(*corner), b"\0\0\0") < 0.1))
            check(f"{scale}x: still open", True, c.stays_open())
            check(f"{scale}x: back from full screen, sky in each quarter of the placeholder", ALL_SKY,
                  sky_in_each_quarter(placeholder, background))

            for tab, controls in CONTROLS.items():
                if tab is not None:
                    c.select_tab(tab)
                check(f"{scale}x: controls not found on tab {tab}", [],
                      [control for control in controls if c.find(*control) is None])
            c.press("push button", "Cancel")
            check(f"{scale}x: exit status", 0, c.ends())
            check(f"{scale}x: failed toolkit checks on standard error", [],
                  [line for line in c.stderr_lines() if TOOLKIT_CHECK.search(line)])
        finally:
            c.close()


cases.run(SCALE_CASES if SCALES_ONLY else CASES)
shutil.rmtree(WORK, ignore_errors=True)
cases.exit()
