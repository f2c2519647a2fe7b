#!/usr/bin/env python3
"""Writes the Windows dialog templates (DIALOGEX) and their bitmaps from the XRC files, so that
both platforms' dialogs come from one description: the same ids, positions, sizes and texts.

Usage: xrc_to_rc.py OUTPUT.rc BITMAP_FOLDER XRC_FILE... [--bitmap PICTURE.png=ID]...

Each XRC file holds one template; its number is the one its name ends with (clouds_page_102).
A control's id is the number its name ends with (sky_list_1009; wxID_OK and wxID_CANCEL are
IDOK and IDCANCEL); a control without one is a label, a frame or a picture (-1). Positions and
sizes are in dialog units ("d"). Each picture named by --bitmap becomes a 24-bit BMP of that
resource id in BITMAP_FOLDER, its transparent parts laid on the dialog's face colour; a picture
without an id is an error, and so is any class, style or unit this script does not know, so that
a template can never lose something on the way.
"""
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

XRC = "{http://www.wxwidgets.org/wxxrc}"
# The classic 3D face colour (COLOR_BTNFACE) that the dialogs are drawn on.
FACE = (240, 240, 240)
FONT = 'FONT 8, "MS Shell Dlg", 0, 0, 0x1'


class TemplateError(Exception):
    pass


def fail(where, message):
    raise TemplateError(f"{where}: {message}")


# --- PNG pictures to BMP -------------------------------------------------------------------------

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """The picture's rows of (r, g, b, a) in 8 bits; 8- and 16-bit RGB or RGBA, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path, "not a PNG picture")
    chunks, at = {}, 8
    idat = b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks.setdefault(kind, body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    channels = {2: 3, 6: 4}.get(colour)
    if channels is None or depth not in (8, 16) or interlace:
        fail(path, f"colour type {colour}, depth {depth}, interlace {interlace} is not read here")
    step = channels * depth // 8
    stride = width * step
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 255
            elif kind != 0:
                fail(path, f"row filter {kind}")
        previous = line
        samples = line[::2] if depth == 16 else line  # the high byte of each 16-bit sample
        row = []
        for x in range(width):
            pixel = samples[x * channels:(x + 1) * channels]
            row.append(tuple(pixel) if channels == 4 else (*pixel, 255))
        rows.append(row)
    return width, height, rows


def write_bmp(path, width, height, rows):
    """A bottom-up 24-bit BMP; alpha is laid on the face colour."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            blend = [(c * a + f * (255 - a) + 127) // 255 for c, f in zip((r, g, b), FACE)]
            pixels += bytes((blend[2], blend[1], blend[0]))
        pixels += bytes(stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


# --- Templates -----------------------------------------------------------------------------------

def number_at_end(name):
    match = re.search(r"_(\d+)$", name or "")
    return int(match.group(1)) if match else None


def rc_text(text):
    text = text.replace("\\", "\\\\").replace('"', '""').replace("\n", "\\n")
    return f'"{text}"'


def child(element, tag):
    found = element.find(XRC + tag)
    return None if found is None else (found.text or "")


def styles(element, where, known):
    text = child(element, "style")
    names = [s.strip() for s in text.split("|")] if text else []
    for name in names:
        if name not in known:
            fail(where, f"style {name} has no Windows form here")
    return names


def units(element, tag, where, default=None):
    text = child(element, tag)
    if text is None:
        if default is None:
            fail(where, f"no <{tag}>")
        return default
    text = text.strip()
    values = text[:-1] if text.endswith("d") else text
    first, second = (int(v) for v in values.split(","))
    if not text.endswith("d") and (first or second):
        fail(where, f"<{tag}>{text}</{tag}> is in pixels, not dialog units")
    return first, second


def control_id(name):
    return {"wxID_OK": "IDOK", "wxID_CANCEL": "IDCANCEL"}.get(name) or str(
        number_at_end(name) if number_at_end(name) is not None else -1)


def control_line(element, bitmaps, where):
    kind = element.get("class")
    name = element.get("name")
    where = f"{where}: {kind} {name or ''}".rstrip()
    ident = control_id(name)
    x, y = units(element, "pos", where)
    label = child(element, "label") or ""
    flags = []
    if child(element, "enabled") == "0":
        flags.append("WS_DISABLED")

    def line(text, cls, style, size):
        return (f"  CONTROL {text}, {ident}, {cls}, {' | '.join(style + flags)}, "
                f"{x}, {y}, {size[0]}, {size[1]}")

    if kind == "wxStaticBitmap":
        styles(element, where, ())
        # The first picture: the one at 100% (wxWidgets takes the others at higher scales).
        picture = os.path.basename((child(element, "bitmap") or "").split(";")[0].strip())
        if picture not in bitmaps:
            fail(where, f"the picture {picture!r} has no bitmap id (--bitmap)")
        # A picture control takes its bitmap's size.
        return line(str(bitmaps[picture]), '"Static"', ["SS_BITMAP"], (0, 0))
    size = units(element, "size", where)
    if kind == "wxButton":
        style = styles(element, where, ("wxBORDER_NONE",))
        default = child(element, "default") == "1"
        button = ["BS_DEFPUSHBUTTON" if default else "BS_PUSHBUTTON", "WS_TABSTOP"]
        if "wxBORDER_NONE" in style:
            button.append("BS_FLAT")
        return line(rc_text(label), '"Button"', button, size)
    if kind == "wxCheckBox":
        styles(element, where, ())
        return line(rc_text(label), '"Button"', ["BS_AUTOCHECKBOX", "WS_TABSTOP"], size)
    if kind == "wxStaticBox":
        styles(element, where, ())
        return line(rc_text(label), '"Button"', ["BS_GROUPBOX"], size)
    if kind == "wxStaticText":
        styles(element, where, ())
        return line(rc_text(label), '"Static"', ["SS_LEFT"], size)
    if kind == "wxStaticLine":
        styles(element, where, ())
        return line('""', '"Static"', ["SS_ETCHEDHORZ"], size)
    if kind == "wxSlider":
        style = styles(element, where, ("wxSL_HORIZONTAL", "wxSL_AUTOTICKS"))
        ticks = "TBS_AUTOTICKS" if "wxSL_AUTOTICKS" in style else "TBS_NOTICKS"
        return line('""', "TRACKBAR_CLASS", ["TBS_HORZ", ticks, "WS_TABSTOP"], size)
    if kind == "wxCheckListBox":
        # A check-box list view of one column: one row per string, a box on each.
        style = styles(element, where, ("wxLB_SINGLE", "wxLB_ALWAYS_SB"))
        view = ["LVS_REPORT", "LVS_NOCOLUMNHEADER", "LVS_SHOWSELALWAYS", "WS_BORDER",
                "WS_TABSTOP"]
        if "wxLB_SINGLE" in style:
            view.append("LVS_SINGLESEL")
        if "wxLB_ALWAYS_SB" in style:
            view.append("WS_VSCROLL")
        return line('""', "WC_LISTVIEW", view, size)
    if kind == "wxNotebook":
        styles(element, where, ())
        # The pages are the tabs' children: clipped out of its painting, as the preview above it is.
        return line('""', "WC_TABCONTROL",
                    ["TCS_HOTTRACK", "WS_TABSTOP", "WS_CLIPCHILDREN", "WS_CLIPSIBLINGS"], size)
    fail(where, "this class has no Windows form here")


def template_lines(path, bitmaps):
    root = ElementTree.parse(path).getroot()
    windows = root.findall(XRC + "object")
    if len(windows) != 1:
        fail(path, "one template per file")
    window = windows[0]
    kind, name = window.get("class"), window.get("name")
    where = f"{os.path.basename(path)}: {name}"
    number = number_at_end(name)
    if number is None:
        fail(where, "the template's name does not end with its number")
    width, height = units(window, "size", where)
    lines = [f"{number} DIALOGEX 0, 0, {width}, {height}"]
    if kind == "wxDialog":
        style = styles(window, where, ("wxCAPTION", "wxSYSTEM_MENU", "wxCLOSE_BOX",
                                       "wxBORDER_NONE", "wxSTAY_ON_TOP"))
        words = ["WS_POPUP"]
        if "wxCAPTION" in style:
            words += ["DS_MODALFRAME", "WS_CAPTION"]
        if "wxSYSTEM_MENU" in style:
            words.append("WS_SYSMENU")
        if child(window, "centered") == "1":
            words.append("DS_CENTER")
        lines.append("STYLE " + " | ".join(words))
        if "wxSTAY_ON_TOP" in style:
            lines.append("EXSTYLE WS_EX_TOPMOST")
        # A CAPTION always brings a caption bar: a window without one gets its title at run time.
        if "wxCAPTION" in style:
            lines.append("CAPTION " + rc_text(child(window, "title") or ""))
    elif kind == "wxPanel":
        styles(window, where, ())
        # A page: a child that takes part in its dialog's keyboard navigation; hidden until shown.
        lines.append("STYLE DS_CONTROL | WS_CHILD")
    else:
        fail(where, "a template is a wxDialog or a wxPanel")
    lines.append(FONT)
    lines.append("BEGIN")
    for control in window.findall(XRC + "object"):
        if control.findall(XRC + "object"):
            fail(where, "controls inside controls are not templates")
        lines.append(control_line(control, bitmaps, where))
    lines.append("END")
    return lines


def main(arguments):
    bitmaps, files = {}, []
    i = 0
    while i < len(arguments):
        if arguments[i] == "--bitmap":
            picture, _, number = arguments[i + 1].rpartition("=")
            bitmaps[os.path.basename(picture)] = (picture, int(number))
            i += 2
        else:
            files.append(arguments[i])
            i += 1
    if len(files) < 3:
        sys.exit(__doc__)
    output, folder, xrc_files = files[0], files[1], files[2:]
    ids = {picture: number for picture, (_, number) in bitmaps.items()}
    lines = [
        "// The dialog templates and their bitmaps, written by resources/win32/xrc_to_rc.py from",
        "// " + ", ".join(os.path.basename(f) for f in xrc_files) + ": change those, not this.",
        "#pragma code_page(65001)",
        "#include <windows.h>",
        "#include <commctrl.h>",
        "",
    ]
    try:
        for path in xrc_files:
            lines += template_lines(path, ids) + [""]
        os.makedirs(folder, exist_ok=True)
        for picture, (source, number) in sorted(bitmaps.items(), key=lambda b: b[1][1]):
            bmp = os.path.join(folder, f"{number}.bmp")
            write_bmp(bmp, *read_png(source))
            lines.append(f'{number} BITMAP "{bmp}"')
    except TemplateError as error:
        sys.exit(f"xrc_to_rc.py: {error}")
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
