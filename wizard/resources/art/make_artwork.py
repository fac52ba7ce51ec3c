#!/usr/bin/env python3
"""Draws the wizard's pictures: page banners, notices, dialog pictures,
the frame's toolbar strip and every icon.

Each picture is drawn at full colour with ImageMagick's `convert`, reduced
to an 8-bit palette and written by this script itself, so that the files
are exactly what the program expects: bitmaps as device-independent
bitmaps with a BITMAPINFOHEADER and a colour table (no compression,
bottom-up rows), icons as 256-colour images with a transparency mask in
32 x 32 and 16 x 16, which the 95 family reads as well as NT.

    make_artwork.py --out DIR [--preview DIR]   draw everything
    make_artwork.py --list                      name the files it writes

Besides the pictures it writes Artwork.rc, the resource statements that
take them in, so the table below is the only list of pictures. With
--preview every picture is also saved as a PNG for review.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

# Brightvale's colours: a night-blue sky over a rising sun and green hills.
NAVY = "#17325E"
BLUE = "#2F64A8"
SKY = "#4F86C6"
SKY_LIGHT = "#DCE9F7"
SUN = "#F2B233"
SUN_LIGHT = "#FFDB73"
HILL_DARK = "#2F7A42"
HILL_LIGHT = "#63A95C"
INK = "#1D2733"
MUTED = "#51607A"
FRAME = "#8FA6C4"
GREEN = "#2E8B3E"
ORANGE = "#E07B1F"
TAPE = "#E8D9A8"
RED_DARK = "#A01010"

FONT_FILES = {
    "sans": "DejaVuSans.ttf",
    "sans-bold": "DejaVuSans-Bold.ttf",
    "sans-condensed-bold": "DejaVuSansCondensed-Bold.ttf",
    "serif-bold": "DejaVuSerif-Bold.ttf",
}
FONT_DIRS = ["/usr/share/fonts/truetype/dejavu"]

# Colours kept free in a bitmap's palette for the system's static colours
# on a 256-colour display.
BITMAP_COLOURS = 224

TMP = None


def font(kind):
    for d in FONT_DIRS:
        path = os.path.join(d, FONT_FILES[kind])
        if os.path.exists(path):
            return path
    # ImageMagick's own font names; it falls back to its default face.
    return {"sans": "DejaVu-Sans", "sans-bold": "DejaVu-Sans-Bold",
            "sans-condensed-bold": "DejaVu-Sans-Condensed-Bold",
            "serif-bold": "DejaVu-Serif-Bold"}[kind]


def convert(*args):
    subprocess.run(["convert", *[str(a) for a in args]], check=True)


def height_of(png):
    return int(subprocess.run(["identify", "-format", "%h", png], check=True,
                              stdout=subprocess.PIPE).stdout)


def tmp(name):
    return os.path.join(TMP, name)


# ---------------------------------------------------------------- drawing

def emblem(size, name):
    """The Brightvale emblem: the sun rising between two hills, in a
    rounded square. Drawn four times larger and reduced for smooth edges."""
    s = size * 4
    r = s * 0.22
    out = tmp(name)
    convert(
        "-size", f"{s}x{s}", "gradient:#8EC0EE-#F4F9FE",
        "-fill", SUN_LIGHT, "-draw", f"circle {s*0.5},{s*0.62} {s*0.5},{s*0.62 - s*0.30}",
        "-fill", SUN, "-draw", f"circle {s*0.5},{s*0.62} {s*0.5},{s*0.62 - s*0.24}",
        "-fill", HILL_DARK, "-draw", f"ellipse {s*0.18},{s*1.02} {s*0.62},{s*0.36} 0,360",
        "-fill", HILL_LIGHT, "-draw", f"ellipse {s*0.92},{s*1.08} {s*0.70},{s*0.40} 0,360",
        "(", "-size", f"{s}x{s}", "xc:black", "-fill", "white",
        "-draw", f"roundrectangle 0,0 {s-1},{s-1} {r},{r}", ")",
        "-alpha", "off", "-compose", "CopyOpacity", "-composite",
        "-compose", "Over", "-fill", "none", "-stroke", NAVY, "-strokewidth", s / 24,
        "-draw", f"roundrectangle {s/48},{s/48} {s-1-s/48},{s-1-s/48} {r},{r}",
        "-resize", f"{size}x{size}", out)
    return out


def text_block(name, width, text, kind="sans", size=12, colour=INK, spacing=3):
    """Text wrapped to a width, on a transparent ground."""
    out = tmp(name)
    convert("-size", f"{width}x", "-background", "none", "-fill", colour, "-font", font(kind),
            "-pointsize", size, "-interline-spacing", spacing, f"caption:{text}", out)
    return out


def band(width, subtitle, name):
    """The banner band that heads every page: the emblem and the name on a
    blue gradient, the page's subject at the right, a line of sunlight below."""
    out = tmp(name)
    mark = emblem(44, name + "-emblem.png")
    convert(
        "-size", f"56x{width}", f"gradient:{SKY}-{NAVY}", "-rotate", "90",
        "-fill", SUN, "-draw", f"rectangle 0,53 {width-1},55",
        mark, "-geometry", "+8+5", "-composite",
        "-font", font("serif-bold"), "-pointsize", 23, "-fill", "white",
        "-gravity", "NorthWest", "-annotate", "+62+6", "Brightvale",
        "-font", font("sans-bold"), "-pointsize", 9, "-fill", SKY_LIGHT,
        "-annotate", "+64+36", "P R O D U C T   R E G I S T R A T I O N",
        "-font", font("sans-bold"), "-pointsize", 15, "-fill", "white",
        "-gravity", "NorthEast", "-annotate", "+14+18", subtitle,
        out)
    return out


def panel(width, height, subtitle, title, body, art, name, title_colour=NAVY):
    """A page picture: the band, then a white card with a title, the text
    and an illustration at the right."""
    out = tmp(name)
    head = band(width, subtitle, name + "-band.png")
    text_width = width - 20 - ART - 16
    title_png = text_block(name + "-title.png", text_width, title, "sans-bold", 17, title_colour)
    body_png = text_block(name + "-body.png", text_width, body, "sans", 12, INK, 4)
    convert(
        "-size", f"{width}x{height}", "xc:white",
        head, "-geometry", "+0+0", "-composite",
        title_png, "-geometry", "+20+72", "-composite",
        body_png, "-geometry", f"+20+{72 + height_of(title_png) + 10}", "-composite",
        art, "-geometry", f"+{width - ART - 10}+{56 + (height - 56 - ART) // 2}", "-composite",
        "-fill", "none", "-stroke", FRAME, "-draw", f"rectangle 0,0 {width-1},{height-1}",
        out)
    return out


def scene(name):
    """The emblem's landscape, large, for the welcome page."""
    out = tmp(name)
    big = emblem(ART - 30, name + "-big.png")
    convert("-size", f"{ART}x{ART}", "xc:none", big, "-geometry", "+15+15", "-composite", out)
    return out


def browser(name):
    """A browser window with a registration form and a globe."""
    s = 360
    out = tmp(name)
    convert(
        "-size", f"{s}x{s}", "xc:none",
        "-fill", "#F4F7FB", "-stroke", NAVY, "-strokewidth", 4,
        "-draw", "roundrectangle 10,40 330,300 14,14",
        "-fill", BLUE, "-stroke", "none", "-draw", "roundrectangle 12,42 328,82 12,12",
        "-draw", "rectangle 12,70 328,82",
        "-fill", "white", "-draw", "roundrectangle 30,52 230,72 8,8",
        "-fill", SUN, "-draw", "circle 300,62 300,52",
        "-fill", "#C9D6E8", "-draw", "rectangle 40,110 300,126",
        "-draw", "rectangle 40,146 300,162", "-draw", "rectangle 40,182 220,198",
        "-fill", "white", "-stroke", FRAME, "-strokewidth", 3,
        "-draw", "rectangle 120,110 300,126", "-draw", "rectangle 120,146 300,162",
        "-draw", "rectangle 120,182 220,198",
        "-fill", GREEN, "-stroke", "none", "-draw", "roundrectangle 200,240 300,276 8,8",
        # the globe
        "-fill", SKY, "-stroke", NAVY, "-strokewidth", 5, "-draw", "circle 80,270 80,200",
        "-fill", "none", "-stroke", "white", "-strokewidth", 4,
        "-draw", "ellipse 80,270 30,68 0,360", "-draw", "line 12,270 148,270",
        "-draw", "ellipse 80,240 58,14 0,180", "-draw", "ellipse 80,300 58,14 180,360",
        "-resize", f"{ART}x{ART}", out)
    return out


def thanks(name):
    """A green seal with a check mark and rays of sunlight."""
    s = 360
    out = tmp(name)
    rays = []
    for i in range(12):
        rays += ["-draw", f"translate 180,180 rotate {i*30} polygon -14,-150 14,-150 0,-110"]
    convert(
        "-size", f"{s}x{s}", "xc:none",
        "-fill", SUN, "-stroke", "none", *rays,
        "-fill", GREEN, "-stroke", "#1E5E29", "-strokewidth", 8, "-draw", "circle 180,180 180,78",
        "-fill", "none", "-stroke", "white", "-strokewidth", 26,
        *rounded("polyline 128,184 166,222 236,140"),
        "-resize", f"{ART}x{ART}", out)
    return out


def sheet(name):
    """The print view's picture: a registration form on its sheet, its
    record listed tag by tag as the printed form lists it."""
    out = tmp(name)
    head = band(420, "Registration Form", name + "-band.png")
    tags = ["MFGR", "PROD", "PRNM", "FNAM", "LNAM", "ADD1", "CITY", "STAT", "ZIPC",
            "CTRY", "PHON", "EMAL", "WHPR", "PRDT", "POPR", "INCM"]
    rows = []
    for i, tag in enumerate(tags):
        y = 150 + i * 22
        rows += ["-stroke", "none", "-fill", MUTED, "-annotate", f"+104+{y - 3}", f"<{tag}>",
                 "-stroke", "#C9D6E8", "-draw", f"line 164,{y} 476,{y}"]
    convert(
        "-size", "582x529", f"gradient:{SKY_LIGHT}-#C4D5EA",
        "-fill", "#7F93B0", "-draw", "rectangle 86,26 506,520",
        "-fill", "white", "-stroke", FRAME, "-draw", "rectangle 80,20 500,514",
        head, "-geometry", "+80+20", "-composite",
        "-strokewidth", 2, "-font", font("sans"), "-pointsize", 10, *rows,
        "-stroke", "none", "-fill", INK, "-pointsize", 11,
        "-annotate", "+104+96", "Print this form and send it to the Brightvale Registration Centre.",
        out)
    return out


def prelim(name):
    out = tmp(name)
    convert(
        "-size", "300x48", "xc:white",
        "-fill", "#FFE680", "-stroke", RED_DARK, "-strokewidth", 2,
        "-draw", "roundrectangle 1,1 298,46 8,8",
        "-stroke", "none", "-fill", RED_DARK, "-font", font("sans-bold"), "-pointsize", 16,
        "-gravity", "North", "-annotate", "+0+5", "PRELIMINARY VERSION",
        "-font", font("sans"), "-pointsize", 10, "-fill", INK,
        "-annotate", "+0+28", "For evaluation only - not for distribution",
        out)
    return out


def askreg(name):
    """The cancel dialog's picture: the emblem's landscape with a question."""
    out = tmp(name)
    big = tmp(name + "-big.png")
    convert(
        "-size", "192x192", "gradient:#8EC0EE-#F4F9FE",
        "-fill", SUN_LIGHT, "-draw", "circle 80,120 80,62",
        "-fill", SUN, "-draw", "circle 80,120 80,74",
        "-fill", HILL_DARK, "-draw", "ellipse 30,196 120,70 0,360",
        "-fill", HILL_LIGHT, "-draw", "ellipse 170,208 134,76 0,360",
        "-fill", ORANGE, "-stroke", "white", "-strokewidth", 8, "-draw", "circle 138,58 138,14",
        "-stroke", "none", "-fill", "white", "-font", font("sans-bold"), "-pointsize", 68,
        "-gravity", "NorthWest", "-annotate", "+118+18", "?",
        "-fill", "none", "-stroke", NAVY, "-strokewidth", 8, "-draw", "rectangle 4,4 187,187",
        big)
    convert(big, "-resize", "48x48", out)
    return out


def toolbar(name):
    """The hidden frame's toolbar: Print, Print Preview, About, 16 x 15 each
    on the button face."""
    s = 4
    out = tmp(name)
    big = tmp(name + "-big.png")
    convert(
        "-size", f"{48*s}x{15*s}", "xc:#C0C0C0",
        # printer
        "-fill", "#FFFFFF", "-stroke", "black", "-strokewidth", 3,
        "-draw", "rectangle 16,4 44,24",
        "-fill", "#A0A0A0", "-draw", "rectangle 6,22 56,44",
        "-fill", "#FFFFFF", "-draw", "rectangle 14,36 48,56",
        "-fill", "#00A000", "-stroke", "none", "-draw", "rectangle 46,28 52,32",
        # page under a magnifier
        "-fill", "#FFFFFF", "-stroke", "black", "-draw", "rectangle 72,4 104,56",
        "-fill", "none", "-stroke", "#606060", "-draw", "line 78,14 98,14",
        "-draw", "line 78,22 98,22", "-draw", "line 78,30 90,30",
        "-fill", "#E0F0FF", "-stroke", "black", "-strokewidth", 4,
        "-draw", "circle 100,34 100,20", "-strokewidth", 7, "-draw", "line 110,44 122,56",
        # about: a question mark in a blue ball
        "-fill", BLUE, "-stroke", NAVY, "-strokewidth", 3, "-draw", "circle 160,30 160,4",
        "-stroke", "none", "-fill", "white", "-font", font("sans-bold"), "-pointsize", 40,
        "-gravity", "NorthWest", "-annotate", "+148+6", "?",
        big)
    convert(big, "-filter", "Box", "-resize", "48x15!", out)
    return out


# ------------------------------------------------------------------ icons

def badge(colour, dark, name, glyph):
    """A round badge at 128 x 128 with a white glyph drawn over it."""
    out = tmp(name)
    convert(
        "-size", "128x128", f"radial-gradient:{colour}-{dark}",
        "(", "-size", "128x128", "xc:black", "-fill", "white", "-draw", "circle 64,64 64,4", ")",
        "-alpha", "off", "-compose", "CopyOpacity", "-composite", "-compose", "Over",
        "-fill", "none", "-stroke", dark, "-strokewidth", 5, "-draw", "circle 64,64 64,6",
        *glyph, out)
    return out


def white(width):
    return ["-fill", "none", "-stroke", "white", "-strokewidth", width]


def rounded(command):
    """A stroked figure with round ends and corners."""
    return ["-draw", "stroke-linecap round stroke-linejoin round " + command]


def icon_dialling(name):
    return badge(SKY, NAVY, name, [
        *white(20), *rounded("path 'M 40,44 Q 40,88 84,88'"),
        "-fill", "white", "-stroke", "none",
        "-draw", "translate 40,40 rotate 45 roundrectangle -16,-10 16,10 6,6",
        "-draw", "translate 88,88 rotate 45 roundrectangle -16,-10 16,10 6,6",
        *white(7), *rounded("path 'M 74,28 A 26,26 0 0 1 100,54'"),
        *rounded("path 'M 80,14 A 40,40 0 0 1 114,48'")])


def icon_connected(name):
    return badge(SKY, NAVY, name, [
        *white(12),
        "-draw", "translate 64,64 rotate -45 roundrectangle -42,-15 6,15 14,14",
        "-draw", "translate 64,64 rotate -45 roundrectangle -6,-15 42,15 14,14"])


def icon_network(name):
    return badge(SKY, NAVY, name, [
        *white(7), *rounded("polyline 64,30 30,90 98,90 64,30"), *rounded("line 64,30 64,68"),
        *rounded("line 30,90 64,68"), *rounded("line 98,90 64,68"),
        "-fill", SUN, "-stroke", "white", "-strokewidth", 5,
        "-draw", "circle 64,30 64,16", "-draw", "circle 30,90 30,76", "-draw", "circle 98,90 98,76",
        "-draw", "circle 64,68 64,58"])


def document(x, y):
    return ["-fill", "white", "-stroke", NAVY, "-strokewidth", 3,
            "-draw", f"polygon {x},{y} {x+30},{y} {x+42},{y+12} {x+42},{y+56} {x},{y+56}",
            "-fill", "none", "-stroke", SKY, "-strokewidth", 4,
            "-draw", f"line {x+8},{y+22} {x+34},{y+22}", "-draw", f"line {x+8},{y+32} {x+34},{y+32}",
            "-draw", f"line {x+8},{y+42} {x+26},{y+42}"]


def arrow_right(x, y, colour):
    return ["-fill", colour, "-stroke", "none",
            "-draw", f"polygon {x},{y-7} {x+18},{y-7} {x+18},{y-18} {x+38},{y} {x+18},{y+18} {x+18},{y+7} {x},{y+7}"]


def icon_sending(name, step):
    # Two frames of one animation: the arrow leaves the document.
    shift = 0 if step == 0 else 12
    return badge(SKY, NAVY, name, [
        *document(22, 36),
        *arrow_right(68 + shift - 6, 64, SUN if step == 0 else SUN_LIGHT)])


def arrow_vertical(x, up, colour):
    if up:
        pts = f"{x-8},100 {x+8},100 {x+8},58 {x+20},58 {x},30 {x-20},58 {x-8},58"
    else:
        pts = f"{x-8},28 {x+8},28 {x+8},70 {x+20},70 {x},98 {x-20},70 {x-8},70"
    return ["-fill", colour, "-stroke", "none", "-draw", f"polygon {pts}"]


def icon_exchange(name, up_lit):
    # Two frames: the registration goes up, the answer comes down.
    dim = "#9DB7DA"
    return badge(SKY, NAVY, name, [
        *arrow_vertical(46, True, "white" if up_lit else dim),
        *arrow_vertical(82, False, SUN if not up_lit else dim)])


def icon_done(name):
    return badge("#4DB35A", "#1E6B2B", name, [*white(16), *rounded("polyline 36,66 56,86 94,44")])


def icon_upload(name):
    return badge(SKY, NAVY, name, [
        *white(6), "-draw", "circle 56,64 56,28", "-draw", "ellipse 56,64 16,36 0,360",
        "-draw", "line 20,64 92,64",
        "-fill", SUN, "-stroke", NAVY, "-strokewidth", 3,
        "-draw", "polygon 88,104 104,104 104,76 116,76 96,50 76,76 88,76"])


def tape(name, vertical):
    """A strip of packing tape with its word, for the mail form's labels."""
    out = tmp(name)
    edge = " ".join(f"{4 if i % 2 == 0 else 0},{30 + i * 8}" for i in range(9))
    right = " ".join(f"{124 if i % 2 == 0 else 128},{94 - i * 8}" for i in range(9))
    convert(
        "-size", "128x128", "xc:none",
        "-fill", TAPE, "-stroke", "#A89460", "-strokewidth", 3,
        "-draw", f"polygon {edge} {right}",
        "-stroke", "none", "-fill", "#6B5A2A", "-font", font("sans-condensed-bold"), "-pointsize", 40,
        "-gravity", "Center", "-annotate", "+0+0", "TAPE",
        *(["-rotate", "90"] if vertical else []), out)
    return out


def icon_program(name):
    out = tmp(name)
    mark = emblem(120, name + "-emblem.png")
    convert("-size", "128x128", "xc:none", mark, "-geometry", "+4+4", "-composite", out)
    return out


# --------------------------------------------------------------- writers

def rgb_pixels(png, width, height, colours, dither=True):
    """The picture reduced to at most `colours` colours, as rows of RGB."""
    raw = subprocess.run(
        ["convert", png, "-background", "#C0C0C0", "-alpha", "remove", "-resize", f"{width}x{height}!",
         *(["-dither", "FloydSteinberg"] if dither else ["+dither"]),
         "-colors", str(colours), "-depth", "8", "rgb:-"],
        check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == width * height * 3, png
    return [raw[i:i + 3] for i in range(0, len(raw), 3)]


def alpha_pixels(png, width, height):
    raw = subprocess.run(
        ["convert", png, "-resize", f"{width}x{height}!", "-alpha", "extract", "-depth", "8", "gray:-"],
        check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == width * height, png
    return raw


def palette_of(pixels, reserved=()):
    palette = list(reserved)
    index = {c: i for i, c in enumerate(palette)}
    out = []
    for p in pixels:
        if p not in index:
            index[p] = len(palette)
            palette.append(p)
        out.append(index[p])
    assert len(palette) <= 256, len(palette)
    return palette, out


def dib(width, height, palette, indexes, table_entries, mask_height=0):
    """A BITMAPINFOHEADER, the colour table and the 8-bit rows, bottom-up."""
    row = (width + 3) & ~3
    bits = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytes(indexes[y * width:(y + 1) * width])
        bits += line + b"\0" * (row - width)
    table = bytearray()
    for i in range(table_entries):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        table += bytes((b, g, r, 0))
    used = len(palette) if table_entries == len(palette) else 0
    header = struct.pack("<IiiHHIIiiII", 40, width, height + mask_height, 1, 8, 0,
                         len(bits), 3780, 3780, used, used)
    return header + bytes(table) + bytes(bits)


def write_bitmap(png, path, width, height):
    # The toolbar keeps to the sixteen flat colours of button faces.
    small = width * height < 1000
    palette, indexes = palette_of(rgb_pixels(png, width, height, 16 if small else BITMAP_COLOURS,
                                             dither=not small))
    body = dib(width, height, palette, indexes, len(palette))
    offset = 14 + 40 + 4 * len(palette)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, offset) + body)


def write_icon(png, path):
    """256-colour icon with images of 32 x 32 and 16 x 16. Transparent pixels
    are black in the colour image and set in the mask."""
    images = []
    for size in (32, 16):
        alpha = alpha_pixels(png, size, size)
        pixels = rgb_pixels(png, size, size, 255)
        pixels = [b"\0\0\0" if alpha[i] < 128 else p for i, p in enumerate(pixels)]
        palette, indexes = palette_of(pixels, reserved=[b"\0\0\0"])
        body = bytearray(dib(size, size, palette, indexes, 256, mask_height=size))
        # The header counts the mask's rows; the image size covers both.
        mask_row = ((size + 31) // 32) * 4
        mask = bytearray()
        for y in range(size - 1, -1, -1):
            bits = bytearray(mask_row)
            for x in range(size):
                if alpha[y * size + x] < 128:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        struct.pack_into("<I", body, 20, size * size + len(mask))
        images.append((size, bytes(body) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(d for _, d in images))


# ------------------------------------------------------------------ table

W = 548   # banner width: the page's width less a margin on each side
ART = 170  # the illustration of a page picture, square


def pictures():
    """(file, resource type, resource name or id, size, drawing)."""
    return [
        ("WELC.bmp", "BITMAP", "WELC", (W, 280), lambda n: panel(
            W, 280, "Welcome", "Welcome to Product Registration",
            "Thank you for choosing Brightvale. Registering takes only a few minutes and "
            "lets us tell you about:\n\u2022  free updates and improvements\n"
            "\u2022  technical support for your product\n\u2022  offers for registered owners\n\n"
            "Your answers are kept private and used only by Brightvale.",
            scene(n + "-art.png"), n)),
        ("DATA.bmp", "BITMAP", "DATA", (W, 56), lambda n: band(W, "Registration Information", n)),
        ("NET.bmp", "BITMAP", "NET", (W, 382), lambda n: panel(
            W, 382, "Web Registration", "Registering on the Web",
            "Your web browser is opening the Brightvale registration page.\n\n"
            "Fill in the form there and send it. When the web page confirms your "
            "registration, press \u201cWeb Registration Successful\u201d below.\n\n"
            "If the page does not open, or you would rather register another way, press "
            "\u201cDifferent Registration Method\u201d.",
            browser(n + "-art.png"), n)),
        ("THNK.bmp", "BITMAP", "THNK", (W, 382), lambda n: panel(
            W, 382, "Registration Complete", "Thank You!",
            "Your Brightvale product registration is complete.\n\n"
            "We will keep you informed about updates and offers for your product. "
            "If you printed a registration form, please remember to fax or mail it to us.\n\n"
            "Press \u201cDone\u201d to close the registration program.",
            thanks(n + "-art.png"), n, GREEN)),
        ("PRELIM.bmp", "BITMAP", '"PRELIM!!!"', (300, 48), prelim),
        ("ASKREG.bmp", "BITMAP", "ASKREG", (48, 48), askreg),
        ("PrintForm.bmp", "BITMAP", "2027", (582, 529), sheet),
        ("Toolbar.bmp", "BITMAP", "128", (48, 15), toolbar),
        ("Program.ico", "ICON", "128", None, icon_program),
        ("Dialling.ico", "ICON", "2014", None, icon_dialling),
        ("Connected.ico", "ICON", "2016", None, icon_connected),
        ("Sending1.ico", "ICON", "2017", None, lambda n: icon_sending(n, 0)),
        ("Sending2.ico", "ICON", "2018", None, lambda n: icon_sending(n, 1)),
        ("Exchange1.ico", "ICON", "2019", None, lambda n: icon_exchange(n, True)),
        ("Exchange2.ico", "ICON", "2020", None, lambda n: icon_exchange(n, False)),
        ("Done.ico", "ICON", "2021", None, icon_done),
        ("Network.ico", "ICON", "2035", None, icon_network),
        ("TapeAcross.ico", "ICON", "2039", None, lambda n: tape(n, False)),
        ("TapeDown.ico", "ICON", "2040", None, lambda n: tape(n, True)),
        ("Upload.ico", "ICON", "2042", None, icon_upload),
    ]


def preview_icon(ico, path):
    """Both images of the written icon, enlarged three times, on the dialog
    grey and on white."""
    def entry(i, ground):
        return ["(", f"{ico}[{i}]", "-background", ground, "-alpha", "remove", "-scale", "300%", ")"]
    convert(*entry(0, "#C0C0C0"), *entry(1, "#C0C0C0"), *entry(0, "white"),
            "-background", "#C0C0C0", "-gravity", "center", "+append", path)


def main():
    global TMP
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--preview")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    table = pictures()
    if args.list:
        print(";".join(["Artwork.rc"] + [p[0] for p in table]))
        return 0
    if not args.out:
        parser.error("--out is required")
    if shutil.which("convert") is None:
        sys.exit("make_artwork.py: ImageMagick's convert is needed (tools/setup installs it)")
    os.makedirs(args.out, exist_ok=True)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
    rc = ["// Generated by make_artwork.py: the pictures it draws."]
    with tempfile.TemporaryDirectory() as TMP:
        for file, kind, res, size, draw in table:
            stem = os.path.splitext(file)[0]
            master = draw(stem + ".png")
            path = os.path.join(args.out, file)
            if kind == "BITMAP":
                write_bitmap(master, path, *size)
                if args.preview:
                    convert(path, os.path.join(args.preview, stem + ".png"))
            else:
                write_icon(master, path)
                if args.preview:
                    preview_icon(path, os.path.join(args.preview, stem + ".png"))
            rc.append(f'{res} {kind} "{file}"')
    # A name in quotes must not follow a file name in quotes: the resource
    # compiler would join the two strings. So those statements come first.
    rc = rc[:1] + sorted(rc[1:], key=lambda line: not line.startswith('"'))
    with open(os.path.join(args.out, "Artwork.rc"), "w") as f:
        f.write("\n".join(rc) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
