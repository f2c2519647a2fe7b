#!/usr/bin/python3
"""The real `Aerolume.scr /c` under Wine in a private X server (run through tests/support/with-xvfb),
driven with real keys and clicks (xdotool) and read by a probe in another Wine process, as an
assistive tool would (Wine's controls are no X windows). The live preview is checked in its frame
dumps (AEROLUME_FRAME_DUMP), since Wine shows no GL drawn into a child window; its full-screen
view is a top-level window and is read from the screen.

    with-xvfb python3 windows_dialog_e2e_test.py AEROLUME.SCR DATA_FOLDER DIALOG_PROBE.EXE \
        PREVIEW_PARENT.EXE VERSION

Each case runs on a fresh installation whose registry key names it: the sky folders linked, the
settings files written. With AEROLUME_SCREENSHOTS naming a folder, pictures of the three pages are
kept there; AEROLUME_E2E_CASES (words, comma-separated) runs only the cases whose names hold one.
Waits poll for a condition with a generous limit; nothing is timed.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import window_e2e  # noqa: E402
from window_e2e import NO_SKY_TEXT, Cases, DataFolder, line_count  # noqa: E402

SCR, DATA, PROBE, PARENT, VERSION = sys.argv[1:6]
WORK = tempfile.mkdtemp(prefix="aerolume-windows-dialog-e2e-")
INSTALL = os.path.join(WORK, "install")
DATA_FOLDER = os.path.join(INSTALL, "data")
SKIES = ["clear-midday", "golden-evening", "dusk"]
KEY = "HKLM\\Software\\Brightfold\\Aerolume"
SCREENSHOTS = os.environ.get("AEROLUME_SCREENSHOTS", "")

os.environ.update(WINEPREFIX=os.path.join(WORK, "prefix"), WINEDEBUG="-all",
                  WINEDLLOVERRIDES="mscoree,mshtml=")
for name in ("AEROLUME_MESSAGE_LOG", "AEROLUME_MESSAGE_ANSWER", "AEROLUME_FRAME_DUMP"):
    os.environ.pop(name, None)

DATA_FILES = DataFolder(DATA_FOLDER, SKIES)
scenario_file, options_file = DATA_FILES.scenario_file, DATA_FILES.options_file
read, option, options = DATA_FILES.read, DATA_FILES.option, DATA_FILES.options
cases = Cases("windows dialog e2e")
check = cases.check


def wait_for(condition, limit=30.0):
    return window_e2e.wait_for(condition, limit)


def winpath(path):
    return "Z:" + path.replace("/", "\\")


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def wine(*command):
    """A Wine program's standard output, read once it has ended: Wine's server and the services it
    starts keep the program's output open while they live, so a pipe would not end."""
    with tempfile.TemporaryFile() as output:
        subprocess.run(["wine", *command], stdout=output, stderr=subprocess.DEVNULL)
        output.seek(0)
        return output.read().decode("utf-8", "replace")


def log_lines():
    return window_e2e.log_lines(os.path.join(WORK, "log"))


def frames():
    return line_count(os.path.join(WORK, "frames"))


class State:
    """What the probe reads of the running window (see dialog_probe.cpp)."""

    def __init__(self, text):
        self.window = None
        self.tabs = None
        self.tab_rects = {}
        self.controls = {}
        self.thumbs = {}
        self.rows = []
        self.focus = None
        self.preview = None
        self.fullscreen = None
        self.boxes = []
        self.owner_enabled = None
        for line in text.replace("\r", "").splitlines():
            f = line.split("\t")
            if f[0] == "window":
                self.window = {"rect": rect(f[2]), "owner": int(f[3][6:]), "enabled": f[4] == "enabled=1"}
            elif f[0] == "tabs":
                self.tabs = (int(f[1]), int(f[2]), f[3].split("|"))
            elif f[0] == "tab":
                self.tab_rects[int(f[1])] = rect(f[2])
            elif f[0] == "control":
                self.controls[int(f[1])] = {"visible": f[2] == "visible=1", "enabled": f[3] == "enabled=1",
                                            "rect": rect(f[4]), "value": f[5]}
            elif f[0] == "thumb":
                self.thumbs[int(f[1])] = rect(f[2])
            elif f[0] == "row":
                self.rows.append((f[5], f[2] == "checked=1", f[3] == "selected=1", rect(f[4])))
            elif f[0] == "focus":
                self.focus = int(f[1])
            elif f[0] == "preview":
                self.preview = (f[1] == "visible=1", rect(f[2]))
            elif f[0] == "fullscreen":
                self.fullscreen = rect(f[2])
            elif f[0] == "box":
                self.boxes.append((f[2], f[3]))
            elif f[0] == "owner":
                self.owner_enabled = f[2] == "enabled=1"

    def value(self, control):
        return int(self.controls[control]["value"])

    def marks(self):
        return [checked for _, checked, _, _ in self.rows]


def rect(text):
    return tuple(int(v) for v in text.split())


def probe(owner=None):
    return State(wine(PROBE, *([str(owner)] if owner else [])))


def grab(x, y, w, h):
    """The screen's pixels there, as RGB bytes."""
    return subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                          capture_output=True).stdout


def mean_colour(pixels):
    count = max(1, len(pixels) // 3)
    return tuple(sum(pixels[c::3]) / count for c in range(3))


def brightness(pixels):
    return sum(mean_colour(pixels)) / 3 / 2.55


def read_ppm(path):
    """Width, height and RGB bytes of a binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    return int(fields[1]), int(fields[2]), data[at + 1:]


def centre(r):
    return r[0] + r[2] // 2, r[1] + r[3] // 2


def click_at(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


class Configure:
    """One run of `Aerolume.scr /c` on a fresh installation."""

    def __init__(self, flags=(1, 1, 1), answer=None, boxes_logged=True, args=("/c",), owner=None,
                 env=None, **options):
        shutil.rmtree(INSTALL, ignore_errors=True)
        for name in ("log", "frames", "preview.ppm"):
            if os.path.exists(os.path.join(WORK, name)):
                os.remove(os.path.join(WORK, name))
        os.makedirs(DATA_FOLDER)
        for entry in os.listdir(DATA):
            if os.path.isdir(os.path.join(DATA, entry)) and entry != "CMakeFiles":
                os.symlink(os.path.join(DATA, entry), os.path.join(DATA_FOLDER, entry))
        if flags is None:  # the shipped sky list
            shutil.copy(os.path.join(DATA, "defaultScenario.xml"), DATA_FOLDER)
        else:
            with open(os.path.join(DATA_FOLDER, "defaultScenario.xml"), "w") as f:
                f.write(scenario_file(flags))
        # Sky changes off unless asked: the first sky shows at once instead of fading in.
        with open(os.path.join(DATA_FOLDER, "options.xml"), "w") as f:
            f.write(options_file(**{"changeSkyDuring": 0, **options}))
        self.before = {name: read(name) for name in ("options.xml", "defaultScenario.xml")}
        # No user's copies from an earlier case: the installation's files are the ones read.
        for copy in glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c/users/*/AppData/Roaming/Aerolume")):
            shutil.rmtree(copy) if os.path.isdir(copy) else os.remove(copy)
        self.owner = owner
        environment = dict(os.environ, AEROLUME_FRAME_LOG=winpath(os.path.join(WORK, "frames")),
                           AEROLUME_FRAME_DUMP=winpath(os.path.join(WORK, "preview.ppm")), **(env or {}))
        if boxes_logged:
            environment["AEROLUME_MESSAGE_LOG"] = winpath(os.path.join(WORK, "log"))
        if answer:
            environment["AEROLUME_MESSAGE_ANSWER"] = answer
        self.process = subprocess.Popen(["wine", SCR, *args], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.state = wait_for(lambda: (lambda s: s if s.window and s.rows else None)(probe()), 60)
        if self.state is None:
            raise RuntimeError("the configuration window did not open")

    def read(self):
        self.state = probe(self.owner)
        return self.state

    def x_window(self):
        """The configuration window's X window (the full-screen view has the same name)."""
        x, y, w, h = self.state.window["rect"]
        for wid in run("xdotool", "search", "--name", "^Aerolume Screen Saver$").stdout.split():
            if f"{w}x{h}" in run("xdotool", "getwindowgeometry", wid).stdout:
                return wid
        return None

    def keys(self, *keys):
        wid = self.x_window()
        if wid:
            run("xdotool", "windowfocus", wid)
        for key in keys:
            run("xdotool", "key", key)
            time.sleep(0.1)

    def press(self, control):
        click_at(*centre(self.read().controls[control]["rect"]))

    def select_tab(self, index):
        click_at(*centre(self.read().tab_rects[index]))
        wait_for(lambda: self.read().tabs[1] == index)

    def click_row_box(self, row):
        _, _, _, (x, y, w, h) = self.read().rows[row]
        click_at(x + 8, y + h // 2)  # the check box at the row's start

    def click_row_text(self, row):
        _, _, _, (x, y, w, h) = self.read().rows[row]
        click_at(x + w // 2, y + h // 2)

    def drag_thumb(self, slider, to_end):
        tx, ty = centre(self.read().thumbs[slider])
        x, y, w, h = self.state.controls[slider]["rect"]
        target = x + w + 40 if to_end else x - 40
        run("xdotool", "mousemove", str(tx), str(ty), "mousedown", "1")
        run("xdotool", "mousemove", str((tx + target) // 2), str(ty))
        run("xdotool", "mousemove", str(target), str(ty), "mouseup", "1")

    def wait_value(self, control, value):
        return wait_for(lambda: self.read().value(control) == value, 10)

    def ends(self, limit=30):
        try:
            return self.process.wait(limit)
        except subprocess.TimeoutExpired:
            return None

    def stays_open(self):
        time.sleep(1)
        return self.process.poll() is None and self.read().window is not None

    def unchanged(self):
        return all(read(name) == data for name, data in self.before.items())

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            run("wineserver", "-k")
            self.process.wait()


CASES = []


def case(function):
    CASES.append(function)
    return function


@case
def opens_with_the_stored_settings():
    c = Configure(flags=(1, 0, 1), zSpeed=150, xSpeed=20, changeFrequency=3, changeSkyAtStartUp=0,
                  SleepEnabled=0, IgnoreMouseMove=1)
    try:
        s = c.read()
        check("tabs", (3, 0, ["Clouds settings", "General settings", "About"]), s.tabs)
        check("no owner", 0, s.window["owner"])
        check("the tabs have the focus", 1001, s.focus)
        check("speed shown at the end of its slider", 100, s.value(1053))
        check("direction", 20, s.value(1054))
        check("frequency", 3, s.value(1057))
        check("frequency disabled while skies do not change", False, s.controls[1057]["enabled"])
        check("change sky", 0, s.value(1056))
        check("random sky", 0, s.value(1055))
        check("rows: file order, marks, no selection",
              [(SKIES[0], True, False), (SKIES[1], False, False), (SKIES[2], True, False)],
              [row[:3] for row in s.rows])
        check("placeholder disabled", False, s.controls[1010]["enabled"])
        check("preview shown over the placeholder", (True, s.controls[1010]["rect"]), s.preview)
        check("Clouds page shown, the others hidden", (True, False, False),
              (s.controls[1009]["visible"], s.controls[1023]["visible"], s.controls[1052]["visible"]))
        c.select_tab(1)
        s = c.read()
        check("tab 1: preview hidden", False, s.preview[0])
        check("tab 1: its page shown", (True, False), (s.controls[1035]["visible"], s.controls[1009]["visible"]))
        check("tab 1: the flags", {1023: 0, 1024: 0, 1035: 0, 1051: 1},
              {i: s.value(i) for i in (1023, 1024, 1035, 1051)})
        c.select_tab(2)
        s = c.read()
        # Bitmap 113 is 220 x 420 pixels, shown unscaled and cut to the placeholder.
        width, height = s.controls[1042]["rect"][2:]
        check("tab 2: the side picture cut to its placeholder, which never shows",
              ((min(width, 220), min(height, 420)), s.controls[1042]["rect"][:2], False, True),
              (s.controls[1044]["rect"][2:], s.controls[1044]["rect"][:2], s.controls[1042]["visible"],
               s.controls[1044]["visible"]))
        check("tab 2: its buttons", (True, True), (s.controls[1052]["visible"], s.controls[1058]["visible"]))
        check("stored speed kept until the slider is moved", True, b'<zSpeed v="150" />' in c.before["options.xml"])
        c.press(2)  # Cancel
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
            c.drag_thumb(1053, to_end=True)
            check(f"{how}: speed dragged", True, c.wait_value(1053, 100))
            c.press(1056)  # Change sky
            c.press(1017)  # All OFF
            check(f"{how}: marks off", [False] * 3, wait_for(lambda: c.read().marks() == [False] * 3) and c.state.marks())
            c.select_tab(1)
            c.press(1051)  # Ignore mouse moving
            check(f"{how}: taken over in the window", True, c.wait_value(1051, 1))
            if how == "Cancel":
                c.press(2)
            else:
                c.keys("Escape")
            check(f"{how}: exit status", 0, c.ends())
            check(f"{how}: files untouched", True, c.unchanged())
        finally:
            c.close()


@case
def ok_writes_the_sky_list_and_the_options():
    # OK without a change first: what the options file holds for these settings, every field.
    c = Configure(flags=(1, 1, 0))
    try:
        c.press(1)
        check("exit status without a change", 0, c.ends())
        unchanged = options()
    finally:
        c.close()
    c = Configure(flags=(1, 1, 0))
    try:
        c.drag_thumb(1053, to_end=True)
        c.wait_value(1053, 100)
        c.drag_thumb(1054, to_end=False)
        c.wait_value(1054, 0)
        c.press(1056)  # Change sky
        check("frequency enabled with sky changes", True, wait_for(lambda: c.read().controls[1057]["enabled"], 10))
        c.drag_thumb(1057, to_end=True)
        c.wait_value(1057, 9)
        c.click_row_box(2)  # the third sky's box: marked, and the row selected
        check("row 3 marked and selected", (True, True),
              wait_for(lambda: c.read().rows[2][1:3] == (True, True)) and c.state.rows[2][1:3])
        c.select_tab(1)
        c.press(1051)  # Ignore mouse moving
        c.press(1024)  # Keep 1:1.6 aspect ratio
        c.wait_value(1024, 1)
        c.select_tab(0)
        c.press(1)  # OK
        check("exit status", 0, c.ends())
        check("sky list", scenario_file((1, 1, 1)).encode(), read("defaultScenario.xml"))
        changes = {"zSpeed": 100, "xSpeed": 0, "changeSkyDuring": 1, "changeFrequency": 9, "IgnoreMouseMove": 1,
                   "KeepAspect_1_6": 1}
        check("the options: exactly those changes", {**unchanged, **changes}, options())
        check("no boxes", [], log_lines())
    finally:
        c.close()


@case
def the_keyboard_alone_in_the_templates_tab_order():
    c = Configure(flags=(1, 1, 1))
    try:
        order = []
        for _ in range(13):
            c.keys("Tab")
            order.append(c.read().focus)
        # From the tabs: the Clouds page's controls in template order (the disabled placeholder and
        # frequency slider skipped), then Help, Preview, Cancel, OK, and round again.
        check("tab order", [1009, 1016, 1017, 1053, 1054, 1055, 1056, 1048, 1034, 2, 1, 1001, 1009], order)
        c.keys("shift+Tab")
        check("backwards", 1001, c.read().focus)
        c.keys("Tab", "Down", "space")  # the first row selected, then its mark toggled
        check("mark from the space bar", [False, True, True], wait_for(lambda: c.read().marks() == [False, True, True]) and c.state.marks())
        c.keys("Tab", "Tab", "Tab", "Right", "Right", "Right")  # the speed slider
        check("speed from the arrow keys", True, c.wait_value(1053, 53))
        c.keys("Tab", "Home", "Tab", "space", "Tab", "space", "Tab", "End")
        check("direction, random sky, change sky, frequency",
              (0, 0, 1, 9), wait_for(lambda: (lambda s: (s.value(1054), s.value(1055), s.value(1056), s.value(1057)) == (0, 0, 1, 9))(c.read())) and
              (c.state.value(1054), c.state.value(1055), c.state.value(1056), c.state.value(1057)))
        c.keys("ctrl+Tab")
        check("Ctrl+Tab: the next tab, the focus on the tabs", (1, 1001), (c.read().tabs[1], c.state.focus))
        c.keys("Tab", "space")
        check("General page from the keyboard", True, c.wait_value(1023, 1))
        c.keys("Return")
        check("exit status", 0, c.ends())
        for name, value in (("zSpeed", 53), ("xSpeed", 0), ("changeSkyAtStartUp", 0), ("changeSkyDuring", 1),
                            ("changeFrequency", 9), ("SoundsEnabled", 1)):
            check(name, value, option(name))
        check("sky list", scenario_file((0, 1, 1)).encode(), read("defaultScenario.xml"))
    finally:
        c.close()


def no_sky_box(c):
    """Waits for the "Configuration error" box: its X window, and what the probe reads of it."""
    box = wait_for(lambda: run("xdotool", "search", "--name", "^Configuration error$").stdout.split())
    return (box[0] if box else None), c.read().boxes


@case
def ok_with_no_sky_and_retry_keeps_the_window_and_writes_nothing():
    c = Configure(boxes_logged=False)
    try:
        c.press(1017)  # All OFF
        wait_for(lambda: c.read().marks() == [False] * 3)
        c.press(1)  # OK
        box, boxes = no_sky_box(c)
        check("the box", [("Configuration error", NO_SKY_TEXT)], boxes)
        check("the window takes no input meanwhile", False, c.state.window["enabled"])
        if box:
            run("xdotool", "windowfocus", box)
            run("xdotool", "key", "Return")  # Retry, its first button
        check("box answered", True, wait_for(lambda: not c.read().boxes, 10))
        check("window stays open and takes input again", True, c.stays_open() and c.state.window["enabled"])
        check("files untouched", True, c.unchanged())
        check("marks as they were", [False] * 3, c.read().marks())
        c.press(2)  # Cancel
        check("exit status", 0, c.ends())
        check("files untouched after Cancel", True, c.unchanged())
    finally:
        c.close()


@case
def ok_with_no_sky_and_cancel_enables_every_sky_and_saves():
    c = Configure(flags=(1, 0, 1), boxes_logged=False)
    try:
        c.keys("Tab", "Tab", "Tab", "Tab", "Left", "Left")  # the speed slider, to 48
        c.wait_value(1053, 48)
        c.press(1017)  # All OFF
        wait_for(lambda: c.read().marks() == [False] * 3)
        c.press(1)  # OK
        box, boxes = no_sky_box(c)
        check("the box", [("Configuration error", NO_SKY_TEXT)], boxes)
        if box:
            run("xdotool", "windowfocus", box)
            run("xdotool", "key", "Escape")  # Cancel
        check("exit status", 0, c.ends())
        check("every sky enabled", scenario_file((1, 1, 1)).encode(), read("defaultScenario.xml"))
        check("options saved", 48, option("zSpeed"))
    finally:
        c.close()


@case
def a_failed_save_keeps_the_window_and_the_changes_until_it_succeeds():
    c = Configure()
    # options.xml a folder, which no file can replace, and no user's folder to fall back on: a file
    # stands where %APPDATA%\Aerolume would be made.
    user_folder = os.path.join(glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c/users/*/AppData/Roaming"))[0],
                               "Aerolume")
    try:
        os.remove(os.path.join(DATA_FOLDER, "options.xml"))
        os.makedirs(os.path.join(DATA_FOLDER, "options.xml"))
        with open(user_folder, "w"):
            pass
        c.drag_thumb(1053, to_end=True)
        c.wait_value(1053, 100)
        c.press(1)  # OK
        lines = wait_for(log_lines) or []
        check("one box", 1, len(lines))
        caption, _, text = (lines[0] if lines else "").partition("\t")
        check("caption", "Settings not saved", caption)
        check("names the file", True, "options.xml" in text)
        check("window stays open", True, c.stays_open())
        check("change kept", 100, c.read().value(1053))
        os.rmdir(os.path.join(DATA_FOLDER, "options.xml"))
        c.press(1)
        check("exit status", 0, c.ends())
        check("saved on the second try", 100, option("zSpeed"))
    finally:
        c.close()
        os.remove(user_folder)


def dump():
    """The preview's last dumped frame: width, height, pixels; None before the first."""
    path = os.path.join(WORK, "preview.ppm")
    return read_ppm(path) if os.path.exists(path) else None


def next_dump(after=0.0):
    """The first frame dumped after the time `after`."""
    path = os.path.join(WORK, "preview.ppm")
    wait_for(lambda: os.path.exists(path) and os.path.getmtime(path) > after)
    return dump()


def colour_distance(a, b):
    return max(abs(x - y) for x, y in zip(mean_colour(a), mean_colour(b)))


@case
def the_live_preview_draws_follows_the_sky_list_and_the_tabs():
    # Dusk only, a violet and rose sky; then clear midday, a blue one.
    c = Configure(flags=(0, 0, 1))
    try:
        s = c.read()
        frame = next_dump()
        width, height = s.controls[1010]["rect"][2:]
        check("the dump is the placeholder's size", (width, height), frame and frame[:2])
        check("the sky is drawn", True, frame is not None and brightness(frame[2]) > 5)
        count = frames()
        check("frames keep coming", True, wait_for(lambda: frames() > count + 20, 20) is not None)
        dusk = frame[2] if frame else b""
        picked = time.time()
        c.click_row_text(0)  # clear midday: selected, and the preview rebuilt with it
        check("row selected, mark unchanged", (False, True), wait_for(lambda: c.read().rows[0][1:3] == (False, True)) and c.state.rows[0][1:3])
        time.sleep(0.5)
        midday = next_dump(picked + 0.5)
        check("picking a sky rebuilds the preview with it", True,
              midday is not None and colour_distance(dusk, midday[2]) > 20)
        check("picking a sky changes no mark", [False, False, True], c.read().marks())
        for tab in (1, 2):
            c.select_tab(tab)
            check(f"tab {tab}: preview hidden", False, c.read().preview[0])
        count = frames()
        check("frames keep coming while hidden", True, wait_for(lambda: frames() > count + 20, 20) is not None)
        c.select_tab(0)
        check("tab 0 again: over the placeholder", (True, c.read().controls[1010]["rect"]), c.state.preview)
        c.press(2)
        check("exit status", 0, c.ends())
        check("files untouched", True, c.unchanged())
    finally:
        c.close()


@case
def preview_goes_full_screen_until_a_click_escape_or_enter():
    c = Configure(flags=(0, 0, 1))
    try:
        screen = (0, 0, 1280, 800)
        corner = (0, 0, 60, 40)  # outside the window: the bare, black screen
        check("the corner is black at first", True, brightness(grab(*corner)) < 1)
        for tab, how in ((0, "click"), (0, "Escape"), (0, "Return"), (2, "click")):
            if c.read().tabs[1] != tab:
                c.select_tab(tab)
            c.press(1034)  # Preview
            check(f"tab {tab}, {how}: full screen", screen, wait_for(lambda: c.read().fullscreen))
            check(f"tab {tab}, {how}: the sky on the screen", True,
                  wait_for(lambda: brightness(grab(*corner)) > 5, 20) is not None)
            if how == "click":
                click_at(640, 400)
            else:
                run("xdotool", "key", how)
            check(f"tab {tab}, {how}: back", True, wait_for(lambda: c.read().fullscreen is None, 10))
            check(f"tab {tab}, {how}: the window stays open", True, c.stays_open())
            check(f"tab {tab}, {how}: same tab", tab, c.read().tabs[1])
            check(f"tab {tab}, {how}: the preview shown only on tab 0", tab == 0, c.state.preview[0])
            check(f"tab {tab}, {how}: the screen bare again", True,
                  wait_for(lambda: brightness(grab(*corner)) < 1, 10) is not None)
        c.press(2)
        check("exit status", 0, c.ends())
        check("files untouched", True, c.unchanged())
    finally:
        c.close()


@case
def the_display_settings_window_owns_it_with_c_hwnd():
    parent_output = os.path.join(WORK, "parent")
    with open(parent_output, "w") as output:
        parent = subprocess.Popen(["wine", PARENT, "60"], stdout=output, stderr=subprocess.DEVNULL)
    try:
        line = wait_for(lambda: open(parent_output).read().strip())
        hwnd = int(line.split()[0])
        c = Configure(args=(f"/c:{hwnd}",), owner=hwnd)
        try:
            s = c.read()
            check("owned by the window", hwnd, s.window["owner"])
            check("the owner takes no input meanwhile", False, s.owner_enabled)
            check("the pages as without an owner", (3, ["clear-midday", "golden-evening", "dusk"]),
                  (s.tabs[0], [row[0] for row in s.rows]))
            c.press(1056)  # Change sky
            check("change sky clicked", True, c.wait_value(1056, 1))
            c.press(1)  # OK
            check("exit status", 0, c.ends())
            check("saved", 1, option("changeSkyDuring"))
            check("the owner takes input again", True, probe(hwnd).owner_enabled)
        finally:
            c.close()
    finally:
        parent.kill()
        parent.wait()


@case
def moving_the_window_keeps_the_preview_over_the_placeholder():
    c = Configure()
    try:
        run("xdotool", "windowmove", "--sync", c.x_window(), "40", "30")
        check("window moved", (40, 30), wait_for(lambda: c.read().window["rect"][:2] == (40, 30), 10) and
              c.state.window["rect"][:2])
        check("preview over the placeholder", (True, c.state.controls[1010]["rect"]), c.state.preview)
    finally:
        c.close()


@case
def help_and_about_buttons_open_the_makers_pages():
    # Wine opens a web page with the desktop's opener, xdg-open: one of our own records it.
    folder = os.path.join(WORK, "bin")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "xdg-open"), "w") as f:
        f.write(f'#!/bin/sh\necho "$1" >> {WORK}/urls\n')
    os.chmod(os.path.join(folder, "xdg-open"), 0o755)
    urls_file = os.path.join(WORK, "urls")

    def urls():
        try:
            with open(urls_file) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    c = Configure(env={"PATH": folder + os.pathsep + os.environ["PATH"]})
    try:
        c.press(1048)  # Help
        wait_for(lambda: len(urls()) == 1)
        c.select_tab(2)
        c.press(1052)  # Check latest version
        wait_for(lambda: len(urls()) == 2)
        c.press(1058)  # Click here to try it for free
        wait_for(lambda: len(urls()) == 3)
        check("pages opened", ["https://aerolume.example/help", f"https://aerolume.example/latest?version={VERSION}",
                               "https://aerolume.example/other-saver"], urls())
        check("window stays open", True, c.stays_open())
    finally:
        c.close()


@case
def pictures_of_the_three_pages():
    if not SCREENSHOTS:
        return
    c = Configure(flags=None)
    try:
        c.click_row_text(0)  # clear midday in the preview
        time.sleep(1.5)
        x, y, w, h = c.read().window["rect"]
        for tab, name in ((0, "windows-clouds-settings"), (1, "windows-general-settings"), (2, "windows-about")):
            c.select_tab(tab)
            time.sleep(0.5)
            path = os.path.join(SCREENSHOTS, name + ".png")
            run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path)
            if tab == 0:
                # Wine shows no GL drawn into a child window: the preview's own last frame is laid
                # where Windows shows it.
                px, py = c.state.preview[1][:2]
                run("convert", path, os.path.join(WORK, "preview.ppm"), "-geometry", f"+{px - x}+{py - y}",
                    "-composite", path)
    finally:
        c.close()


run("xset", "r", "off")  # one press per key, however slowly xdotool's events come
wine("wineboot", "--init")
# Wine draws the windows' frames itself (there is no window manager), so pictures show the caption.
wine("reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Decorated", "/d", "N", "/f")
wine("reg", "add", KEY, "/v", "Dir", "/d", winpath(INSTALL), "/f")
# AEROLUME_E2E_CASES: only the cases whose names hold one of these words (a comma-separated list).
only = [word for word in os.environ.get("AEROLUME_E2E_CASES", "").split(",") if word]
# Each case's time is printed: Wine's starts follow the machine's load.
cases.run([function for function in CASES
           if not only or any(word in function.__name__ for word in only)], timed=True)

# The prefix's server, and the socket folder Wine leaves behind.
run(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32", "end-wine-server"),
    os.environ["WINEPREFIX"])
shutil.rmtree(WORK, ignore_errors=True)
cases.exit()
