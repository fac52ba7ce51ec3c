#!/usr/bin/env python3
"""Draws the reminder scheduler's pictures with ImageMagick's `convert`:
the two reminder texts as pictures (bitmap 129 in French, 131 in German;
421 x 116 pixels, 16 colours, blue bold letters on the dialog grey) and the
program's icon 128 (32 x 32 and 16 x 16, 16 colours, with a mask).

    make_art.py --out DIR [--preview DIR]

Besides the pictures it writes SchedulerArt.rc, the statements that take
them in. The files are written by this script itself, so they are exactly
what the 95 family and NT read: an uncompressed BITMAPINFOHEADER with a
colour table of 16 entries and 4-bit bottom-up rows.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

GREY = "#C0C0C0"
BLUE = "#0000FF"
NAVY = "#17325E"
PAPER = "#F4F7FB"
SUN = "#F2B233"
RED = "#C03028"

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

TEXTS = {
    "129": ("RemindFrench.bmp",
            "Ceci est un rappel pour enregistrer votre produit. Prenez un instant "
            "pour l'enregistrer maintenant : vous recevrez des informations importantes "
            "sur la garantie et les mises à jour.\n"
            "Cela ne prend qu'une minute, enregistrez-vous maintenant."),
    "131": ("RemindGerman.bmp",
            "Dies ist eine Erinnerung, Ihr Produkt zu registrieren. Nehmen Sie sich "
            "jetzt einen Moment Zeit: Registrierte Kunden erhalten wichtige Hinweise "
            "zu Garantie und Aktualisierungen.\n"
            "Es dauert nur eine Minute, registrieren Sie jetzt."),
}
WIDTH, HEIGHT = 421, 116


def convert(*args):
    subprocess.run(["convert", *[str(a) for a in args]], check=True)


def pixels(png, width, height, colours):
    raw = subprocess.run(
        ["convert", png, "-background", GREY, "-alpha", "remove", "-resize", f"{width}x{height}!",
         "+dither", "-colors", str(colours), "-depth", "8", "rgb:-"],
        check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == width * height * 3, png
    return [raw[i:i + 3] for i in range(0, len(raw), 3)]


def alpha(png, size):
    raw = subprocess.run(["convert", png, "-resize", f"{size}x{size}!", "-alpha", "extract",
                          "-depth", "8", "gray:-"], check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == size * size, png
    return raw


def indexed(pix, reserved=()):
    palette = list(reserved)
    where = {c: i for i, c in enumerate(palette)}
    out = []
    for p in pix:
        if p not in where:
            where[p] = len(palette)
            palette.append(p)
        out.append(where[p])
    assert len(palette) <= 16, len(palette)
    return palette, out


def dib4(width, height, palette, idx, mask_rows=0):
    """BITMAPINFOHEADER, 16 colour entries, 4-bit rows bottom-up."""
    row = ((width * 4 + 31) // 32) * 4
    bits = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray(row)
        for x in range(width):
            v = idx[y * width + x]
            line[x // 2] |= v << 4 if x % 2 == 0 else v
        bits += line
    table = bytearray()
    for i in range(16):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        table += bytes((b, g, r, 0))
    header = struct.pack("<IiiHHIIiiII", 40, width, height + mask_rows, 1, 4, 0, len(bits), 3780, 3780, 16, 16)
    return header + bytes(table) + bytes(bits)


def write_bitmap(png, path):
    palette, idx = indexed(pixels(png, WIDTH, HEIGHT, 16))
    body = dib4(WIDTH, HEIGHT, palette, idx)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 14 + 40 + 64) + body)


def write_icon(png, path):
    images = []
    for size in (32, 16):
        a = alpha(png, size)
        pix = [b"\0\0\0" if a[i] < 128 else p for i, p in enumerate(pixels(png, size, size, 15))]
        palette, idx = indexed(pix, reserved=[b"\0\0\0"])
        body = bytearray(dib4(size, size, palette, idx, mask_rows=size))
        mask_row = ((size + 31) // 32) * 4
        mask = bytearray()
        for y in range(size - 1, -1, -1):
            line = bytearray(mask_row)
            for x in range(size):
                if a[y * size + x] < 128:
                    line[x // 8] |= 0x80 >> (x % 8)
            mask += line
        struct.pack_into("<I", body, 20, len(body) - 40 - 64 + len(mask))
        images.append((size, bytes(body) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(d for _, d in images))


def text_picture(text, out, tmp):
    """Bold blue text wrapped into the picture, on grey; drawn at twice the
    size and reduced, then held to the 16 colours."""
    big = os.path.join(tmp, "text.png")
    font = FONT if os.path.exists(FONT) else "DejaVu-Sans-Bold"
    convert("-size", f"{(WIDTH - 12) * 2}x{(HEIGHT - 8) * 2}", "-background", GREY, "-fill", BLUE,
            "-font", font, "-gravity", "West", "-interline-spacing", 4, f"caption:{text}",
            "-resize", f"{WIDTH - 12}x{HEIGHT - 8}!", "-bordercolor", GREY, "-border", "6x4", out)


def icon_picture(out):
    """A calendar page with a clock face: a reminder."""
    s = 128
    convert("-size", f"{s}x{s}", "xc:none",
            "-fill", PAPER, "-stroke", NAVY, "-strokewidth", 6,
            "-draw", "roundrectangle 10,18 110,112 10,10",
            "-fill", RED, "-stroke", NAVY, "-draw", "roundrectangle 10,18 110,44 10,10",
            "-fill", NAVY, "-stroke", "none", "-draw", "rectangle 30,6 40,30", "-draw", "rectangle 80,6 90,30",
            "-fill", SUN, "-stroke", NAVY, "-strokewidth", 6, "-draw", "circle 84,88 84,52",
            "-stroke", NAVY, "-strokewidth", 7, "-draw", "line 84,88 84,64", "-draw", "line 84,88 100,96",
            out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--preview")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
    rc = ["// Generated by make_art.py: the scheduler's pictures."]
    with tempfile.TemporaryDirectory() as tmp:
        for res, (file, text) in TEXTS.items():
            master = os.path.join(tmp, file + ".png")
            text_picture(text, master, tmp)
            write_bitmap(master, os.path.join(args.out, file))
            rc.append(f'{res} BITMAP "{file}"')
        master = os.path.join(tmp, "icon.png")
        icon_picture(master)
        write_icon(master, os.path.join(args.out, "Scheduler.ico"))
        rc.append('128 ICON "Scheduler.ico"')
        if args.preview:
            for res, (file, _) in TEXTS.items():
                convert(os.path.join(args.out, file), os.path.join(args.preview, os.path.splitext(file)[0] + ".png"))
            convert(os.path.join(args.out, "Scheduler.ico") + "[0]", "-scale", "300%",
                    os.path.join(args.preview, "Scheduler.png"))
    with open(os.path.join(args.out, "SchedulerArt.rc"), "w") as f:
        f.write("\n".join(rc) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
