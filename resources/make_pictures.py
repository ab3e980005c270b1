#!/usr/bin/env python3
"""Draws Velorin's window icon and the two donation buttons.

Each donation button is drawn as a JPEG, then kept as well as a BMP of the
JPEG exactly as the donation picture boxes (97 x 41 at 96 DPI) show it:
decoded by the system and fitted by the toolkit's scaler, which the win64
tree's fit_picture.exe does under wine64. The program carries the BMPs and
shows them as they are, so its start decodes and resamples nothing. A
second BMP of each holds the JPEG whole, decoded by the system at its own
size: the window fits it to the boxes when it is drawn at another scale.

Run from anywhere, once scripts/build win64 fit_picture has built the tool:
python3 resources/make_pictures.py
Needs Debian's python3-pil and fonts-dejavu-core. The outputs are committed,
so building the programs does not need this script.
"""
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
DONATION_BOX = (97, 41)
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def font(size):
    return ImageFont.truetype(FONT_BOLD, size)


def card_logos(draw, top, left_edge, width):
    """Four small payment-card shapes, centred on the strip below the button."""
    cards = [((26, 31, 113), (247, 182, 0)), ((235, 0, 27), (255, 95, 0)),
             ((0, 111, 207), (255, 255, 255)), ((90, 90, 90), (230, 120, 20))]
    w, h, gap = 22, 14, 4
    total = len(cards) * w + (len(cards) - 1) * gap
    x = left_edge + (width - total) // 2
    for body, mark in cards:
        draw.rounded_rectangle([x, top, x + w - 1, top + h - 1], radius=2, fill=body, outline=(60, 60, 60))
        draw.rectangle([x + 3, top + h - 6, x + 10, top + h - 4], fill=mark)
        x += w + gap


def donate_button(text, width, path):
    img = Image.new("RGB", (width, 47), (255, 255, 255))
    draw = ImageDraw.Draw(img)
    # Rounded, golden button with a darker rim, as payment buttons look.
    draw.rounded_rectangle([2, 1, width - 3, 27], radius=11, fill=(255, 196, 57), outline=(197, 132, 20), width=2)
    draw.rounded_rectangle([6, 4, width - 7, 12], radius=5, fill=(255, 214, 110))
    f = font(13)
    box = draw.textbbox((0, 0), text, font=f)
    tw, th = box[2] - box[0], box[3] - box[1]
    draw.text(((width - tw) // 2 - box[0], 14 - th // 2 - box[1]), text, font=f, fill=(30, 40, 90))
    card_logos(draw, 31, 0, width)
    img.save(path, "JPEG", quality=92)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def fitted_bitmap(jpeg_path, bmp_path, box=DONATION_BOX):
    tool = ROOT / "build" / "win64" / "fit_picture.exe"
    width, height = box
    subprocess.run([str(ROOT / "scripts" / "wine-run"), str(tool), windows_path(jpeg_path), str(width), str(height),
                    windows_path(bmp_path)], check=True)


def icon(path):
    sizes = [16, 24, 32, 48, 64, 256]
    big = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    # A camera-like frame with a downward arrow: fetch a picture.
    d.rounded_rectangle([16, 56, 240, 220], radius=28, fill=(0, 99, 220), outline=(0, 50, 130), width=8)
    d.rounded_rectangle([84, 30, 172, 64], radius=10, fill=(0, 99, 220), outline=(0, 50, 130), width=8)
    d.ellipse([64, 82, 192, 210], fill=(255, 255, 255), outline=(0, 50, 130), width=8)
    d.polygon([(128, 196), (88, 146), (112, 146), (112, 100), (144, 100), (144, 146), (168, 146)],
              fill=(255, 0, 132))
    big.save(path, format="ICO", sizes=[(s, s) for s in sizes])


if __name__ == "__main__":
    donate_button("Faire un don", 122, HERE / "donate_fr.jpg")
    donate_button("Donate", 147, HERE / "donate_en.jpg")
    for language in ("fr", "en"):
        jpeg = HERE / f"donate_{language}.jpg"
        fitted_bitmap(jpeg, HERE / f"donate_{language}.bmp")
        # A box of the picture's own size shows it as it is.
        fitted_bitmap(jpeg, HERE / f"donate_{language}_whole.bmp", Image.open(jpeg).size)
    icon(HERE / "velorin.ico")
    print("wrote donate_fr.jpg, donate_en.jpg, donate_fr.bmp, donate_en.bmp, donate_fr_whole.bmp,"
          " donate_en_whole.bmp, velorin.ico")
