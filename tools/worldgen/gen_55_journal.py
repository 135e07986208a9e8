"""The journal screen's pictures:
- \\Gfx\\map.bmp: the world map, 1024 x 1024, 8-bit. Outdoor map n fills
  the 48 x 48 square whose top left is ((n mod 20) * 48, (n div 20) * 48);
  one picture pixel stands for 64 x 64 world pixels (2 x 2 cells). Each
  pixel takes the colour of the tile on the topmost non-empty layer of the
  map's cell there, read back from the map files written before (map.idx,
  map.dat, lis.idx, lis.dat; layouts in gen_40_maps) and the tile sheets,
  so the picture follows whatever the maps hold. The grid of maps is
  traced faintly; beyond the 20 x 20 maps lies the sea.
- the screen's button art in cells of the first tile sheet (\\Gfx\\1.bmp):
  20 the party, 26 an entry's marker, 22..25 arrows, 27..30 the two tabs,
  40 centre on the party, 41 centre on the marker, 42 first, 43 last,
  44 and 45 leave, 46 the portal switch. The buttons answer clicks 20 x 20
  pixels at offset (6, 6) of their cell (leave: (0, 6)), so the art is
  drawn there. No map may use these tiles.
"""
import math
import pathlib
import struct

from canvas import Canvas, write_bmp
from palette import BLACK, BLUE, GOLD, GREEN, PALETTE, PURPLE, RED, STONE, WHITE, YELLOW

import gen_40_maps as maps

BUTTON_TILES = (20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41, 42, 43, 44, 45, 46)
SIZE, SQUARE, MAPS_WIDE = 1024, 48, 20
SEA = BLUE + 3


def _tile_lists(data):
    """Global tile lists by 1-based position in lis.dat."""
    text = (data / "lis.dat").read_bytes().decode("ascii")
    out = {}
    for line_no, pos in enumerate((data / "lis.idx").read_text().split()):
        p = int(pos)
        if p not in out:
            nums = text[p - 1:].replace("\r\n", ",").split(",")
            out[p] = [int(v) for v in nums[:256]]
    return out


def _sheets(root):
    cache = {}

    def sheet(n):
        if n not in cache:
            path = root / "Gfx" / ("%d.bmp" % n)
            got = maps.read_bmp8(path) if path.exists() else None
            cache[n] = got[1] if got else None
        return cache[n]
    return sheet


def _tile_colour(sheet, cache, t):
    """The most common non-transparent colour of global tile t's picture."""
    if t not in cache:
        rows = sheet(t // 300 + 1) if 0 < t < 2400 else None
        counts = {}
        if rows:
            cx, cy = 32 * (t % 300 % 20), 32 * (t % 300 // 20)
            for y in range(cy, cy + 32):
                for x in range(cx, cx + 32):
                    v = rows[y][x]
                    if v:
                        counts[v] = counts.get(v, 0) + 1
        cache[t] = max(counts, key=counts.get) if counts else 0
    return cache[t]


def map_picture(root):
    data = root / "data"
    blob = (data / "map.dat").read_bytes()
    idx = (data / "map.idx").read_bytes()
    lis_idx = [int(v) for v in (data / "lis.idx").read_text().split()]
    lists = _tile_lists(data)
    sheet = _sheets(root)
    colours = {}
    blocks = {}  # (map record, tile list) -> 48 x 48 colours
    c = Canvas(SIZE, SIZE, SEA)
    for m in range(MAPS_WIDE * MAPS_WIDE):
        rec = struct.unpack_from("<i", idx, 4 * m)[0] - 1
        key = (rec, lis_idx[m])
        if key not in blocks:
            cells = struct.unpack_from("<%dh" % maps.CELLS, blob, rec)
            lst = lists[lis_idx[m]]
            block = []
            for py in range(SQUARE):
                for px in range(SQUARE):
                    colour = 0
                    for layer in (3, 2, 1, 0):
                        local = cells[2 * px + 1 + maps.SIZE * (2 * py + 1) + maps.SIZE * maps.SIZE * layer]
                        t = lst[local] if 0 <= local < 256 else 0
                        if t:
                            colour = _tile_colour(sheet, colours, t)
                            if colour:
                                break
                    block.append(colour or GREEN + 5)
            blocks[key] = block
        x0, y0 = (m % MAPS_WIDE) * SQUARE, (m // MAPS_WIDE) * SQUARE
        block = blocks[key]
        for py in range(SQUARE):
            row = y0 + py
            c.px[row * SIZE + x0: row * SIZE + x0 + SQUARE] = bytes(block[py * SQUARE:(py + 1) * SQUARE])
    # The grid of maps, every other pixel, so the squares read as places.
    edge = MAPS_WIDE * SQUARE
    for k in range(MAPS_WIDE + 1):
        for v in range(0, edge, 2):
            c.put(min(k * SQUARE, edge - 1), v, GREEN + 2)
            c.put(v, min(k * SQUARE, edge - 1), GREEN + 2)
    c.text(edge + 4, edge + 20, "KEL", WHITE)
    c.text(edge + 4, edge + 30, "VALE", WHITE)
    return c


# --- the button art ---------------------------------------------------------

def _arrow(c, x, y, direction):
    """A 20 x 20 button at (x, y) with an arrow: 'up', 'down', 'left', 'right'."""
    c.bevel(x, y, 20, 20, STONE + 8, STONE + 13, STONE + 3)
    mx, my = x + 10, y + 10
    pts = {"up": [(mx, y + 4), (x + 15, y + 13), (x + 5, y + 13)],
           "down": [(mx, y + 15), (x + 15, y + 6), (x + 5, y + 6)],
           "left": [(x + 4, my), (x + 13, y + 5), (x + 13, y + 15)],
           "right": [(x + 15, my), (x + 6, y + 5), (x + 6, y + 15)]}[direction]
    c.polygon(pts, STONE + 1)


def _button(c, x, y, w=20, h=20):
    c.bevel(x, y, w, h, STONE + 8, STONE + 13, STONE + 3)


def paint_buttons(rows):
    """Draws every button cell into the first sheet's rows."""
    cell = Canvas(32, 32)

    def put(tile, paint):
        for i in range(len(cell.px)):
            cell.px[i] = 0
        paint(cell)
        n = tile % 300
        cx, cy = 32 * (n % 20), 32 * (n // 20)
        for y in range(32):
            rows[cy + y][cx:cx + 32] = cell.px[y * 32:(y + 1) * 32]

    def party(c):  # a gold shield with a dark rim
        c.ellipse(16, 16, 7, 7, GOLD + 3)
        c.ellipse(16, 16, 5, 5, GOLD + 15)
        c.rect(15, 12, 2, 9, RED + 8)
        c.rect(12, 15, 9, 2, RED + 8)

    def marker(c):  # a red cross on a pale disc
        c.ellipse(16, 16, 7, 7, WHITE)
        for d in range(-5, 6):
            for w in (0, 1):
                c.put(16 + d + w, 16 + d, RED + 12)
                c.put(16 + d + w, 16 - d, RED + 12)

    def wide(face, light, dark, label, left):
        """A 40 x 20 button drawn whole, then split: `left` is where its art
        starts in each half's cell."""
        whole = Canvas(40, 20)
        whole.bevel(0, 0, 40, 20, face, light, dark)
        whole.text((40 - 6 * len(label) + 1) // 2, 6, label, WHITE)

        def half(k):
            def paint(c):
                for y in range(20):
                    for x in range(20):
                        c.put(left + x, 6 + y, whole.get(20 * k + x, y))
            return paint
        return half(0), half(1)

    def centre_party(c):
        _button(c, 6, 6)
        c.ellipse(16, 16, 5, 5, GOLD + 3)
        c.ellipse(16, 16, 3, 3, GOLD + 15)

    def centre_marker(c):
        _button(c, 6, 6)
        for d in range(-4, 5):
            c.put(16 + d, 16 + d, RED + 12)
            c.put(16 + d, 16 - d, RED + 12)

    def first(c):
        _arrow(c, 6, 6, "left")
        c.rect(10, 11, 2, 10, STONE + 1)

    def last(c):
        _arrow(c, 6, 6, "right")
        c.rect(21, 11, 2, 10, STONE + 1)

    def portals(c):
        _button(c, 6, 6)
        for r, col in ((6, PURPLE + 12), (5, PURPLE + 8), (2, PURPLE + 14)):
            for a in range(0, 360, 6):
                c.put(16 + round(r * math.cos(math.radians(a))), 16 + round(r * math.sin(math.radians(a))), col)

    put(20, party)
    put(26, marker)
    for tile, direction in ((22, "up"), (23, "down"), (24, "left"), (25, "right")):
        put(tile, lambda c, d=direction: _arrow(c, 6, 6, d))
    for first_tile, label in ((27, "MAIN"), (29, "SIDE")):
        a, b = wide(GOLD + 6, GOLD + 12, GOLD + 1, label, 6)
        put(first_tile, a)
        put(first_tile + 1, b)
    put(40, centre_party)
    put(41, centre_marker)
    put(42, first)
    put(43, last)
    a, b = wide(RED + 6, RED + 12, RED + 1, "EXIT", 0)
    put(44, a)
    put(45, b)
    put(46, portals)


def check_tiles_unused(data):
    for lst in _tile_lists(data).values():
        used = set(BUTTON_TILES) & set(lst)
        assert not used, f"a map uses the journal's button tiles {sorted(used)}"


def write(root: pathlib.Path) -> None:
    check_tiles_unused(root / "data")
    path, table, rows = maps.sheet(root, 1)
    paint_buttons(rows)
    maps.write_bmp8(path, table, rows)
    write_bmp(root / "Gfx" / "map.bmp", map_picture(root), PALETTE)
