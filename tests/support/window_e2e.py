"""What the configuration window's two end-to-end tests share (the Linux window read through AT-SPI,
the Windows one under Wine): counting their cases' checks, waiting for a condition, and the
settings files of a test installation, written before a case and read after it."""
import os
import re
import sys
import time
import traceback

BLANKS = " " * 25
# The text of the box OK shows when no sky is enabled, as a box's log line holds it (line breaks
# written as \n).
NO_SKY_TEXT = ("At least one sky and scenario must be selected." + BLANKS +
               "\\n\\n Press RETRY to select scenes manually" + BLANKS +
               "\\n or CANCEL to restore default settings.")


class Cases:
    """Runs the cases (functions named for what they show) and counts their checks; a case that
    raises counts as one failure, with its trace."""

    def __init__(self, title):
        self.title = title
        self.passed = 0
        self.failures = 0
        self.name = ""

    def check(self, what, expected, actual):
        if expected == actual:
            self.passed += 1
        else:
            self.failures += 1
            print(f"FAIL {self.name}: {what}: expected {expected!r}, got {actual!r}", flush=True)

    def run(self, functions, timed=False):
        for function in functions:
            self.name = function.__name__.replace("_", " ")
            start = time.time()
            try:
                function()
            except Exception:
                self.failures += 1
                print(f"FAIL {self.name}: {traceback.format_exc()}", flush=True)
            if timed:
                print(f"{self.title}: {self.name} took {time.time() - start:.0f} s", flush=True)

    def exit(self):
        print(f"{self.title}: {self.passed} passed, {self.failures} failed")
        sys.exit(1 if self.failures else 0)


def wait_for(condition, limit, interval=0.1, retry_errors=False):
    """The condition's first true value, polled until the limit (seconds) passes; else None. With
    retry_errors, a condition that raises (an object that went away while it looked) is asked
    again."""
    end = time.time() + limit
    while time.time() < end:
        try:
            value = condition()
        except Exception:
            if not retry_errors:
                raise
            value = None
        if value:
            return value
        time.sleep(interval)
    return None


class DataFolder:
    """A test installation's data folder and the skies of its sky list, in order."""

    def __init__(self, path, skies):
        self.path = path
        self.skies = skies

    def scenario_file(self, flags):
        rows = "".join(f'        <Scene path="{sky}" enabled="{flag}" />\n'
                       for sky, flag in zip(self.skies, flags))
        return f'<?xml version="1.0" ?>\n<SCENARIO>\n    <Scenes>\n{rows}    </Scenes>\n</SCENARIO>\n'

    @staticmethod
    def options_file(**values):
        lines = "".join(f'    <{name} v="{value}" />\n' for name, value in values.items())
        return f'<?xml version="1.0" ?>\n<OPTIONS>\n{lines}</OPTIONS>\n'

    def read(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def options(self):
        """Every field of options.xml and its value."""
        return {name: int(value) for name, value in
                re.findall(r'<(\w+) v="(-?\d+)"', self.read("options.xml").decode())}

    def option(self, name):
        return self.options()[name]


def line_count(path):
    """The lines of a log file; 0 while it does not exist."""
    try:
        with open(path) as f:
            return len(f.read().splitlines())
    except FileNotFoundError:
        return 0


def log_lines(path):
    """The lines of a log file (a box's log, one line per box); none while it does not exist."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []
