"""The journal screen's pictures:
- \\Gfx\\map.bmp: the world map, 1024 x 1024, 8-bit. Outdoor map n fills
  the 48 x 48 square whose top left is ((n mod 20) * 48, (n div 20) * 48);
  one picture pixel stands for 64 x 64 world pixels (2 x 2 cells). Each
  pixel takes the colour of the tile on the topmost non-empty layer of the
  map's cell there, read back from the map files written before (map.idx,
  map.dat, lis.idx, lis.dat; layouts in gen_40_maps) and the tile sheets,
  so the picture follows whatever the maps hold. The grid of maps is
  traced faintly; beyond the 20 x 20 maps lies the sea.
- and the check that no map uses the tiles of the first tile sheet that
  hold the screen's buttons (journal_pictures.py, painted there by
  gen_20_pictures).
"""
import pathlib
import struct

import gen_40_maps as maps
from canvas import Canvas, read_bmp, write_bmp
from journal_pictures import BUTTON_TILES
from palette import BLUE, GREEN, PALETTE, WHITE

SIZE, SQUARE, MAPS_WIDE = 1024, 48, 20
SEA = BLUE + 3


def _tile_lists(data):
    """Global tile lists by 1-based position in lis.dat."""
    text = (data / "lis.dat").read_bytes().decode("ascii")
    out = {}
    for pos in (data / "lis.idx").read_text().split():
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
            cache[n] = read_bmp(path) if path.exists() else None
        return cache[n]
    return sheet


def _tile_colour(sheet, cache, t):
    """The most common non-transparent colour of global tile t's picture."""
    if t not in cache:
        pixels = sheet(t // 300 + 1) if 0 < t < 2400 else None
        counts = {}
        if pixels:
            cx, cy = 32 * (t % 300 % 20), 32 * (t % 300 // 20)
            for y in range(cy, cy + 32):
                for x in range(cx, cx + 32):
                    v = pixels.get(x, y)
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


def check_tiles_unused(data):
    for lst in _tile_lists(data).values():
        used = set(BUTTON_TILES) & set(lst)
        assert not used, f"a map uses the journal's button tiles {sorted(used)}"


def write(root: pathlib.Path) -> None:
    check_tiles_unused(root / "data")
    write_bmp(root / "Gfx" / "map.bmp", map_picture(root), PALETTE)
