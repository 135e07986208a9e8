"""A small 8-bit drawing surface, the Windows bitmap writer and its reader.

Pixels are palette indices (0..255). Index 0 is the transparent colour of
every keyed picture. The writer produces an uncompressed bottom-up 8-bit
BMP (BITMAPINFOHEADER, 256-entry colour table) with the game palette; the
reader takes such a file back into a canvas.
"""
import pathlib
import struct

# 5 x 7 capitals, digits and a few signs: '#' is ink.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "#  # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    " ": ["     "] * 7,
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
}


class Canvas:
    def __init__(self, width, height, fill=0):
        self.width = width
        self.height = height
        self.px = bytearray([fill]) * (width * height)

    def get(self, x, y):
        return self.px[y * self.width + x]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = c

    def rect(self, x, y, w, h, c):
        """Filled rectangle, clipped."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.width), min(y + h, self.height)
        if x1 <= x0:
            return
        row = bytes([c]) * (x1 - x0)
        for yy in range(y0, y1):
            o = yy * self.width
            self.px[o + x0:o + x1] = row

    def frame(self, x, y, w, h, c, thickness=1):
        for t in range(thickness):
            self.rect(x + t, y + t, w - 2 * t, 1, c)
            self.rect(x + t, y + h - 1 - t, w - 2 * t, 1, c)
            self.rect(x + t, y + t, 1, h - 2 * t, c)
            self.rect(x + w - 1 - t, y + t, 1, h - 2 * t, c)

    def bevel(self, x, y, w, h, face, light, dark):
        """A raised panel: face colour, light top-left edge, dark bottom-right."""
        self.rect(x, y, w, h, face)
        self.rect(x, y, w, 2, light)
        self.rect(x, y, 2, h, light)
        self.rect(x, y + h - 2, w, 2, dark)
        self.rect(x + w - 2, y, 2, h, dark)

    def vgradient(self, x, y, w, h, first, last):
        """Vertical ramp over the palette entries first..last."""
        n = last - first
        for i in range(h):
            c = first + (n * i // max(h - 1, 1) if n >= 0 else -((-n) * i // max(h - 1, 1)))
            self.rect(x, y + i, w, 1, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for yy in range(-ry, ry + 1):
            for xx in range(-rx, rx + 1):
                if (xx * xx) * (ry * ry) + (yy * yy) * (rx * rx) <= (rx * rx) * (ry * ry):
                    self.put(cx + xx, cy + yy, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, c):
        """Filled polygon (even-odd rule, pixel centres)."""
        ys = [p[1] for p in points]
        for yy in range(max(min(ys), 0), min(max(ys) + 1, self.height)):
            cy = yy + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= cy < yb) or (yb <= cy < ya):
                    xs.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for xx in range(int(a + 0.5), int(b + 0.5)):
                    self.put(xx, yy, c)

    def text(self, x, y, s, c, scale=1, shadow=None):
        """5 x 7 capitals; each character advances 6 * scale pixels."""
        if shadow is not None:
            self.text(x + scale, y + scale, s, shadow, scale)
        for i, ch in enumerate(s.upper()):
            glyph = FONT.get(ch, FONT["?"])
            for gy, row in enumerate(glyph):
                for gx, ink in enumerate(row):
                    if ink == "#":
                        self.rect(x + (i * 6 + gx) * scale, y + gy * scale, scale, scale, c)

    @staticmethod
    def text_width(s, scale=1):
        return (len(s) * 6 - 1) * scale

    def blit(self, src, sx, sy, w, h, dx, dy):
        for yy in range(h):
            o = (sy + yy) * src.width + sx
            d = (dy + yy) * self.width + dx
            self.px[d:d + w] = src.px[o:o + w]


def write_bmp(path: pathlib.Path, canvas: Canvas, palette) -> None:
    """8-bit Windows bitmap, bottom-up rows padded to 4 bytes."""
    stride = (canvas.width + 3) & ~3
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    pixels = bytearray()
    pad = bytes(stride - canvas.width)
    for y in range(canvas.height - 1, -1, -1):
        o = y * canvas.width
        pixels += canvas.px[o:o + canvas.width] + pad
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(header + info + table + pixels)


def read_bmp(path: pathlib.Path) -> Canvas:
    """An uncompressed 8-bit bitmap's pixels (either row order)."""
    data = path.read_bytes()
    assert data[:2] == b"BM" and struct.unpack_from("<H", data, 28)[0] == 8, path
    off = struct.unpack_from("<I", data, 10)[0]
    w, h = struct.unpack_from("<ii", data, 18)
    stride = (w + 3) & ~3
    c = Canvas(w, abs(h))
    for y in range(abs(h)):
        src = abs(h) - 1 - y if h > 0 else y
        c.px[y * w:(y + 1) * w] = data[off + src * stride: off + src * stride + w]
    return c
