"""Summarises the start logs of scripts/measure-saver (see render/start_log.h for their lines).

Usage: start-report.py FOLDER   where FOLDER holds, per configuration NAME and start I:
  NAME.I.log   the start log ("<us> <peak kB> <resident kB> <what>" per line, "exec" first)
  NAME.I.peak  the peak resident set in kB after a few seconds of running
  NAME.I.libs  the shared libraries the process had mapped then, one path a line
Start 0 of each configuration ran with an empty shader cache; the others are summarised by their
medians.
"""
import glob
import os
import re
import statistics
import sys

folder = sys.argv[1]

# The steps in the order they happen; a line counts for the first step its text starts with.
STEPS = [
    ("main", "main (program and libraries loaded)"),
    ("display open", "display open"),
    ("pixel format chosen", "pixel format chosen (GL driver loaded)"),
    ("window created", "window created, options saved"),
    ("GL context current", "GL context current"),
    ("sky list read", "sky list read"),
    ("background", "background loaded"),
    ("sun", "sun loaded"),
    ("clouds", "clouds loaded"),
    ("first scene built", "first scene built"),
    ("GL state set", "GL state set, GLEW ready"),
    ("frame 1 presented", "frame 1 presented"),
    ("first frame presented", "frame 1 presented"),
    ("first sky frame presented", "first sky frame presented"),
    ("ripple program prepared", "ripple program prepared"),
]
SKY = "first sky frame presented"
# The dialog toolkit's libraries and the module that brings them, which the saver loads only for a
# box it really shows.
TOOLKIT = re.compile(r"^(libwx_|libgtk-3|libgdk-3|aerolume-ui\.so)")

CONFIGS = [
    ("saver-on", "saver, sky changes on"),
    ("saver-off", "saver, sky changes off"),
    ("floor", "floor: clear"),
    ("floor-draw", "floor: one quad"),
    ("floor-glsl", "floor: quad + GLSL"),
]


def read_start(path):
    """Milliseconds since exec and resident MB by step; texture bytes uploaded."""
    times, resident, textures = {}, {}, 0
    lines = [l.split(None, 3) for l in open(path) if l.strip()]
    if not lines or lines[0][3].strip() != "exec":
        return times, resident, textures
    exec_us = int(lines[0][0])
    for us, _peak, rss, what in lines[1:]:
        at, mb = (int(us) - exec_us) / 1000, int(rss) / 1024
        for prefix, step in STEPS:
            if not what.startswith(prefix):
                continue
            # A floor's only frame is its first frame and the one that shows what it draws.
            for name in [step] + ([SKY] if prefix == "first frame presented" else []):
                if name not in times:
                    times[name], resident[name] = at, mb
            break
        match = re.search(r"(\d+) bytes uploaded", what)
        if match and "first scene built" not in times:
            textures += int(match.group(1))
    return times, resident, textures


def runs(name):
    found = []
    for log in sorted(glob.glob(os.path.join(folder, name + ".*.log")), key=lambda p: int(p.split(".")[-2])):
        index = int(log.split(".")[-2])
        times, resident, textures = read_start(log)
        peak_path = log[:-4] + ".peak"
        peak = int(open(peak_path).read().split()[0]) / 1024 if os.path.exists(peak_path) and open(peak_path).read().strip() else None
        libs_path = log[:-4] + ".libs"
        libs = set(open(libs_path).read().split()) if os.path.exists(libs_path) else set()
        found.append({"index": index, "times": times, "resident": resident, "textures": textures, "peak": peak, "libs": libs})
    return found


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, width=10, digits=0):
    return f"{value:{width}.{digits}f}" if value is not None else " " * (width - 1) + "-"


data = {name: runs(name) for name, _ in CONFIGS}
warm = {name: [r for r in found if r["index"] > 0] for name, found in data.items()}
count = max((len(v) for v in warm.values()), default=0)

print(f"Start: milliseconds from exec, medians of {count} starts with Mesa's shader cache filled by a first one")
print(f"{'step':40}" + "".join(f"{label:>24}" for _, label in CONFIGS))
order = []
for _, step in STEPS:
    if step not in order:
        order.append(step)
for step in order:
    cells = [median([r["times"].get(step) for r in warm[name]]) for name, _ in CONFIGS]
    if all(c is None for c in cells):
        continue
    print(f"{step:40}" + "".join(fmt(c, 24) for c in cells))
cold = [next((r["times"].get(SKY) for r in data[name] if r["index"] == 0), None) for name, _ in CONFIGS]
print(f"{'first sky frame, empty shader cache':40}" + "".join(fmt(c, 24) for c in cold))

floor = median([r["times"].get(SKY) for r in warm["floor"]])
print()
print("Start to the first frame that shows the sky, against the floor (a minimal GLX program presenting")
print("one cleared frame); target: at most the floor + 120 ms")
for name, label in CONFIGS[:2]:
    sky = median([r["times"].get(SKY) for r in warm[name]])
    if sky is None or floor is None:
        continue
    verdict = "meets" if sky <= floor + 120 else f"misses by {sky - floor - 120:.0f} ms"
    print(f"  {label:26} {sky:6.0f} ms = floor {floor:.0f} ms + {sky - floor:4.0f} ms: {verdict}")

print()
saver = warm["saver-on"]
print("Resident memory at each step (MB; saver, sky changes on, median):")
for step in order:
    value = median([r["resident"].get(step) for r in saver])
    if value is not None:
        print(f"  {step:40} {value:7.1f}")
textures = median([r["textures"] for r in saver]) or 0
floors = [(label, median([r["peak"] for r in warm[name]])) for name, label in CONFIGS if name.startswith("floor")]
print(f"Textures of the first sky as uploaded: {textures / 1048576:.2f} MB")
print("Peak resident memory (VmHWM after 3 s of running; the floors after their frame), target: at most")
print("the floor (a program presenting one cleared frame) + the textures + 16 MB; the floors that also")
print("draw one textured quad, and compile one GLSL shader besides, show what those cost on this GL")
for label, peak in floors:
    if peak is not None:
        print(f"  {label:26} {peak:6.1f} MB")
for name, label in CONFIGS:
    peak = median([r["peak"] for r in warm[name]])
    if peak is None or name.startswith("floor"):
        continue
    print(f"  {label:26} {peak:6.1f} MB")
    for floor_label, floor_peak in floors:
        if floor_peak is None:
            continue
        limit = floor_peak + textures / 1048576 + 16
        verdict = "meets" if peak <= limit else f"misses by {peak - limit:.1f} MB"
        print(f"    against {floor_label + ':':22} {floor_peak:5.1f} + textures + 16 = {limit:5.1f}: {verdict}")

saver_libs = set().union(*[r["libs"] for r in saver]) if saver else set()
toolkit = sorted(os.path.basename(l) for l in saver_libs if TOOLKIT.search(os.path.basename(l)))
print()
print(f"Shared libraries mapped by the saver: {len(saver_libs)}; of the dialog toolkit and its module: "
      + (", ".join(toolkit) if toolkit else "none"))
