"""Figures of scripts/measure-skies: how each sky's clouds stand out, from rendered frames.

Usage:
  sky-figures.py variants DATA SKY...   adds SKY.clear (no cloud shows: the cloud's opacity
                                        picture is black) and SKY.bare (no cloud, no sun) beside
                                        each SKY in the data folder DATA
  sky-figures.py report FRAMES SKY...   prints the table from the frames in the folder FRAMES:
                                        SKY.SEED.png (as the saver draws it, one per layout),
                                        SKY.clear.png and SKY.bare.png; the first SKY is the
                                        reference the ratios are taken to

For each layout, against the same sky drawn without clouds:
  covered   pixels that differ from the cloudless frame by more than COVERED levels in some channel
  shading   the spread (standard deviation) of the grey levels of the covered pixels
  contrast  the mean difference in grey level between a covered pixel and the sky behind it
  sky       the share of the frame that is not covered: the background showing between clouds
  sun       the sun's pixels (those the sun picture changes by more than SUN levels in the
            cloudless frame) that are not covered
  glow      the pixels around the sun (within GLOW of the frame's height of its middle) that are
            not covered: the sun's glow shows there
Shading and contrast are the means over the layouts, each also as a ratio to the reference's.
"""
import os
import re
import sys

from PIL import Image, ImageChops, ImageDraw, ImageStat

COVERED = 8  # levels of 255: a cloud thinner than this is counted as sky
SUN = 24  # levels of 255: the sun's disc and the bright heart of its glow
SUN_SHOWS = 0.25  # a layout shows the sun (or its glow) when this share of its pixels shows
GLOW = 0.12
LEAST_RATIO = 0.8
SKY_SHARE = (0.15, 0.75)


def make_variants(data, skies):
    for sky in skies:
        folder = os.path.join(data, sky)
        with open(os.path.join(folder, "scene.xml"), encoding="utf-8") as f:
            scene = f.read()
        alpha = re.search(r'alpha="([^"]+)"', scene).group(1)
        size = Image.open(os.path.join(folder, alpha)).size
        for variant, text in (("clear", scene), ("bare", re.sub(r"\s*<Sun [^>]*/>", "", scene))):
            out = os.path.join(data, sky + "." + variant)
            os.makedirs(out, exist_ok=True)
            for name in os.listdir(folder):
                if name not in ("scene.xml", alpha):
                    os.symlink(os.path.join(os.path.abspath(folder), name), os.path.join(out, name))
            with open(os.path.join(out, "scene.xml"), "w", encoding="utf-8") as f:
                f.write(text)
            Image.new("RGB", size, (0, 0, 0)).save(os.path.join(out, alpha), quality=90)


def largest_channel_difference(a, b):
    r, g, b_ = ImageChops.difference(a, b).split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b_)


def above(image, level):
    return image.point(lambda v: 255 if v > level else 0)


def count(mask):
    return mask.histogram()[255]


def layout_figures(frame, clear, sun_mask):
    covered = above(largest_channel_difference(frame, clear), COVERED)
    pixels = frame.size[0] * frame.size[1]
    covered_count = count(covered)
    figures = {"sky": 1 - covered_count / pixels}
    if covered_count:
        grey = frame.convert("L")
        figures["shading"] = ImageStat.Stat(grey, covered).stddev[0] / 255
        behind = ImageChops.difference(grey, clear.convert("L"))
        figures["contrast"] = ImageStat.Stat(behind, covered).mean[0] / 255
    else:
        figures["shading"] = figures["contrast"] = 0.0
    sun_pixels = count(sun_mask)
    if sun_pixels:
        uncovered = ImageChops.invert(covered)
        figures["sun"] = count(ImageChops.multiply(sun_mask, uncovered)) / sun_pixels
        glow_mask = around(sun_mask, GLOW * frame.size[1])
        figures["glow"] = count(ImageChops.multiply(glow_mask, uncovered)) / count(glow_mask)
    return figures


def around(mask, radius):
    """The pixels within radius of the middle of the mask's bounding box."""
    left, top, right, bottom = mask.getbbox()
    cx, cy = (left + right) / 2, (top + bottom) / 2
    disc = Image.new("L", mask.size, 0)
    ImageDraw.Draw(disc).ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=255)
    return disc


def sky_figures(frames, sky):
    clear = Image.open(os.path.join(frames, sky + ".clear.png")).convert("RGB")
    bare = Image.open(os.path.join(frames, sky + ".bare.png")).convert("RGB")
    sun_mask = above(largest_channel_difference(clear, bare), SUN)
    layouts = []
    pattern = re.compile(re.escape(sky) + r"\.(\d+)\.png$")
    for name in sorted(os.listdir(frames), key=lambda n: (len(n), n)):
        if pattern.match(name):
            frame = Image.open(os.path.join(frames, name)).convert("RGB")
            layouts.append(layout_figures(frame, clear, sun_mask))
    return layouts


def mean(values):
    return sum(values) / len(values)


def report(frames, skies):
    rows = [(sky, sky_figures(frames, sky)) for sky in skies]
    reference = rows[0][1]
    ref_shading = mean([f["shading"] for f in reference])
    ref_contrast = mean([f["contrast"] for f in reference])
    print(f"{len(reference)} layouts per sky; ratios to {skies[0]}; sky: share of the frame not "
          f"covered by cloud (mean, least-most);")
    print(f"sun: the best layout's share of the sun's pixels showing, and the layouts where at "
          f"least {SUN_SHOWS:.0%} of them show; glow: the layouts where at least {SUN_SHOWS:.0%} "
          f"of the frame around the sun shows")
    print(f"{'sky':<16} {'shading':>7} {'ratio':>5} {'contrast':>8} {'ratio':>5} "
          f"{'sky %':>5} {'range %':>9} {'sun best':>8} {'sun shows':>9} {'glow':>6}  verdict")
    failed = False
    for sky, layouts in rows:
        shading = mean([f["shading"] for f in layouts])
        contrast = mean([f["contrast"] for f in layouts])
        shares = [f["sky"] for f in layouts]
        suns = [f["sun"] for f in layouts if "sun" in f]
        problems = []
        if shading < LEAST_RATIO * ref_shading:
            problems.append("shading")
        if contrast < LEAST_RATIO * ref_contrast:
            problems.append("contrast")
        if not SKY_SHARE[0] <= mean(shares) <= SKY_SHARE[1]:
            problems.append("sky share")
        if suns and max(suns) == 0:
            problems.append("sun hidden")
        failed = failed or bool(problems)
        sun_best = f"{max(suns):8.0%}" if suns else f"{'no sun':>8}"
        sun_shows = f"{sum(s >= SUN_SHOWS for s in suns)} of {len(suns)}" if suns else "-"
        glows = [f["glow"] for f in layouts if "glow" in f]
        glow_shows = f"{sum(g >= SUN_SHOWS for g in glows)} of {len(glows)}" if glows else "-"
        print(f"{sky:<16} {shading:7.3f} {shading / ref_shading:5.2f} {contrast:8.3f} "
              f"{contrast / ref_contrast:5.2f} {mean(shares):5.0%} "
              f"{min(shares):4.0%}-{max(shares):<4.0%} {sun_best} {sun_shows:>9} {glow_shows:>6}  "
              f"{'ok' if not problems else 'LOW: ' + ', '.join(problems)}")
    return 1 if failed else 0


if __name__ == "__main__":
    if sys.argv[1] == "variants":
        make_variants(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(report(sys.argv[2], sys.argv[3:]))
