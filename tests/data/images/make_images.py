#!/usr/bin/python3
"""Makes the sample pictures of the picture-format tests.

Every format that a Debian tool writes is written by that tool (ImageMagick's
convert, Netpbm's ppmtopcx); HIPS has no writer in Debian, so its headers are
written here from the format's description and the grey one is checked by
Netpbm's hipstopgm. Metafiles are recorded by the system's GDI inside the
Windows tests themselves.

All pictures show the same 4 x 4 grid of coloured blocks (see GRID), so a test
can check each decoder's pixels, not only that it returned something.
Run from anywhere: python3 tests/data/images/make_images.py
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCK_W, BLOCK_H = 12, 8
GRID = [
    [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0)],
    [(0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255)],
    [(128, 0, 0), (0, 128, 0), (0, 0, 128), (128, 128, 0)],
    [(0, 128, 128), (128, 0, 128), (192, 192, 192), (128, 128, 128)],
]
WIDTH, HEIGHT = 4 * BLOCK_W, 4 * BLOCK_H


def grid_pixels(colour_of=lambda c: c):
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            row.append(colour_of(GRID[y // BLOCK_H][x // BLOCK_W]))
        rows.append(row)
    return rows


def write_ppm(path, rows):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows)))
        for row in rows:
            for r, g, b in row:
                f.write(bytes((r, g, b)))


def run(*args, stdout=None):
    subprocess.run(args, check=True, stdout=stdout)


def to_file(name, *args):
    with open(os.path.join(HERE, name), "wb") as out:
        run(*args, stdout=out)


def mono(c):
    return (255, 255, 255) if sum(c) >= 384 else (0, 0, 0)


def four(c):
    # Four colours for the 2-bit PCX: black, white, red, blue.
    if c == (255, 0, 0):
        return c
    if c == (0, 0, 255):
        return c
    return mono(c)


def hips_header_v1(rows, cols, frames, pixel_format):
    lines = ["velorin", "grid", str(frames), "Tue Dec 15 2026", str(rows), str(cols), "8", "0",
             str(pixel_format), "make_images.py|\\", "  second history line", "Sample picture of the tests", "."]
    return ("\n".join(lines) + "\n").encode("ascii")


def hips_header_v2(rows, cols, frames, pixel_format, colours, params=()):
    history = b"make_images.py|\\\n"
    desc = b"Sample picture of the tests\n"
    binary = b"\x01\x02\x03\x04"
    lines = ["HIPS", "velorin", "grid", str(frames), "Tue Dec 15 2026", str(rows), str(cols), str(rows),
             str(cols), "0", "0", str(pixel_format), str(colours)]
    out = ("\n".join(lines) + "\n").encode("ascii")
    out += b"%d\n" % len(history) + history + b"%d\n" % len(desc) + desc
    out += b"%d\n" % len(params)
    for p in params:
        out += p.encode("ascii") + b"\n"
    out += b"%d\n" % len(binary) + binary
    return out


def write_hips():
    rgb = grid_pixels()
    grey = [[(r * 30 + g * 59 + b * 11) // 100 for (r, g, b) in row] for row in rgb]
    grey_bytes = bytes(v for row in grey for v in row)
    with open(os.path.join(HERE, "grid-grey.hips"), "wb") as f:
        f.write(hips_header_v1(HEIGHT, WIDTH, 1, 0) + grey_bytes)
    with open(os.path.join(HERE, "grid-grey-v2.hip"), "wb") as f:
        f.write(hips_header_v2(HEIGHT, WIDTH, 1, 0, 1, ["maxval i 1 255", "table i 4 0"]) + grey_bytes)
    with open(os.path.join(HERE, "grid-rgb.hips"), "wb") as f:
        f.write(hips_header_v2(HEIGHT, WIDTH, 1, 35, 1) + bytes(v for row in rgb for p in row for v in p))
    planes = b"".join(bytes(p[c] for row in rgb for p in row) for c in range(3))
    with open(os.path.join(HERE, "grid-planes.hip"), "wb") as f:
        f.write(hips_header_v2(HEIGHT, WIDTH, 3, 0, 3) + planes)
    # The grey picture must read back through an independent reader.
    pgm = subprocess.run(["hipstopgm", os.path.join(HERE, "grid-grey.hips")], check=True,
                         stdout=subprocess.PIPE).stdout
    assert pgm.endswith(grey_bytes), "hipstopgm does not read the grey HIPS sample"


def main():
    with tempfile.TemporaryDirectory() as tmp:
        grid = os.path.join(tmp, "grid.ppm")
        write_ppm(grid, grid_pixels())
        mono_ppm = os.path.join(tmp, "mono.ppm")
        write_ppm(mono_ppm, grid_pixels(mono))
        four_ppm = os.path.join(tmp, "four.ppm")
        write_ppm(four_ppm, grid_pixels(four))

        to_file("grid-24bit.pcx", "ppmtopcx", "-quiet", "-24bit", grid)
        to_file("grid-8bit.pcx", "ppmtopcx", "-quiet", "-8bit", grid)
        to_file("grid-4planes.pcx", "ppmtopcx", "-quiet", "-planes", "4", grid)
        to_file("grid-4bit-packed.pcx", "ppmtopcx", "-quiet", "-packed", grid)
        to_file("grid-2bit-packed.pcx", "ppmtopcx", "-quiet", "-packed", four_ppm)
        to_file("grid-1bit.pcx", "ppmtopcx", "-quiet", mono_ppm)
        run("convert", grid, "-define", "png:exclude-chunks=date,time", os.path.join(HERE, "grid.mng"))
        run("convert", grid, "-alpha", "on", os.path.join(HERE, "grid.cur"))
        run("convert", grid, os.path.join(HERE, "grid.ico"))
        run("convert", grid, "-quality", "95", "-sampling-factor", "1x1", os.path.join(HERE, "grid.jpg"))
        run("convert", grid, "-define", "png:exclude-chunks=date,time", os.path.join(HERE, "grid.png"))
        run("convert", grid, "-interlace", "PNG", "-define", "png:exclude-chunks=date,time",
            os.path.join(HERE, "grid-adam7.png"))
        run("convert", grid, os.path.join(HERE, "grid.gif"))
        run("convert", grid, "BMP3:" + os.path.join(HERE, "grid.bmp"))
        # A cursor whose image is a PNG datastream (as 256-pixel images are stored).
        big = os.path.join(tmp, "big.ppm")
        run("convert", grid, "-filter", "point", "-resize", "256x256!", big)
        run("convert", big, os.path.join(HERE, "grid-256-png.cur"))
    # convert writes its cursors with the icon type; a cursor proper has type 2
    # and a hot spot where an icon has planes and bit count.
    with open(os.path.join(HERE, "grid.cur"), "rb") as f:
        cursor = bytearray(f.read())
    cursor[2:4] = (2).to_bytes(2, "little")
    cursor[6 + 4:6 + 8] = (5).to_bytes(2, "little") + (3).to_bytes(2, "little")
    with open(os.path.join(HERE, "grid-hotspot.cur"), "wb") as f:
        f.write(cursor)
    write_hips()


if __name__ == "__main__":
    main()
