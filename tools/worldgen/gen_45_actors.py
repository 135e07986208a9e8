"""The actors' pictures the demo maps use, painted into the sheets written
before (a missing sheet is created):

- \\Gfx\\char1.bmp, 640 x 480, 8-bit, colour 0 transparent: 32 x 32 cells,
  cell n at (32 * (n % 20), 32 * (n // 20)). Cells 0..47 are the party:
  16 per member (mage, thief, warrior), four groups of four by facing
  (0 down, 4 right, 8 up, 12 left), each group the walking steps 0..3.
  Cells 48..95 are three NPC figures laid out the same way (bases 49, 65
  and 81 in the NPC records).
- \\Gfx\\obj1.bmp, the same grid: object pictures 270..275 (crate, rug,
  barrel, lamp, chest, statue).

Every frame differs: the body colour tells the figure, the face and an
arrow on the chest the facing, and one to four dots on the belt the step
(the legs move too).
"""
import importlib.util
import pathlib

_here = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("gen_40_maps", _here / "gen_40_maps.py")
maps = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(maps)

# Body colours (game palette indices): mage, thief, warrior, then the NPCs.
BODIES = [9, 10, 12, 13, 11, 6]
SKIN, HAIR, EYE, MARK, LEG = 14, 6, 8, 15, 1


def open_sheet(root, name):
    path = root / "Gfx" / name
    got = maps.read_bmp8(path) if path.exists() else None
    if got is None:
        return path, maps.grey_table(), [bytearray(640) for _ in range(480)]
    return path, got[0], got[1]


def cell_painter(rows, n):
    cx, cy = 32 * (n % 20), 32 * (n // 20)

    def put(x, y, v):
        if 0 <= x < 32 and 0 <= y < 32:
            rows[cy + y][cx + x] = v

    for y in range(32):
        for x in range(32):
            rows[cy + y][cx + x] = 0
    return put


def figure(put, body, facing, step):
    """facing 0 down, 1 right, 2 up, 3 left; step 0..3."""
    # Legs: each step its own stride.
    left_len, right_len = [(8, 8), (5, 8), (8, 8), (8, 5)][step]
    shift = [0, -1, 0, 1][step]
    for y in range(24, 24 + left_len):
        for x in range(11 + shift, 15 + shift):
            put(x, y, LEG)
    for y in range(24, 24 + right_len):
        for x in range(17 - shift, 21 - shift):
            put(x, y, LEG)
    # Body with the facing arrow and the step dots.
    for y in range(12, 24):
        for x in range(9, 23):
            put(x, y, body)
    arrows = {0: [(16, 14), (16, 15), (16, 16), (16, 17), (14, 16), (18, 16), (15, 17), (17, 17)],
              1: [(13, 16), (14, 16), (15, 16), (16, 16), (17, 16), (16, 14), (16, 18), (17, 15), (17, 17)],
              2: [(16, 14), (16, 15), (16, 16), (16, 17), (14, 15), (18, 15), (15, 14), (17, 14)],
              3: [(14, 16), (15, 16), (16, 16), (17, 16), (18, 16), (15, 14), (15, 18), (14, 15), (14, 17)]}
    for x, y in arrows[facing]:
        put(x, y, MARK)
    for i in range(step + 1):
        put(11 + 3 * i, 21, MARK)
        put(11 + 3 * i, 22, MARK)
    # Head, face by facing.
    for y in range(1, 12):
        for x in range(10, 23):
            if (x - 16) ** 2 + (y - 6) ** 2 <= 26:
                put(x, y, SKIN)
    if facing == 0:
        put(14, 6, EYE)
        put(18, 6, EYE)
    elif facing == 1:
        put(19, 6, EYE)
        put(21, 7, EYE)
    elif facing == 3:
        put(13, 6, EYE)
        put(11, 7, EYE)
    else:
        for y in range(1, 10):
            for x in range(11, 22):
                if (x - 16) ** 2 + (y - 6) ** 2 <= 20:
                    put(x, y, HAIR)


def paint_characters(root):
    path, table, rows = open_sheet(root, "char1.bmp")
    for who, body in enumerate(BODIES):
        for frame in range(16):
            figure(cell_painter(rows, 16 * who + frame), body, frame // 4, frame % 4)
    maps.write_bmp8(path, table, rows)


def paint_objects(root):
    path, table, rows = open_sheet(root, "obj1.bmp")

    def box(put, x0, y0, x1, y1, v):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                put(x, y, v)

    put = cell_painter(rows, maps.OBJ_CRATE)
    box(put, 4, 4, 27, 27, 6)
    for i in range(4, 28):
        put(i, i, 8)
        put(31 - i, i, 8)
        put(4, i, 8), put(27, i, 8), put(i, 4, 8), put(i, 27, 8)
    put = cell_painter(rows, maps.OBJ_RUG)
    box(put, 3, 10, 28, 24, 4)
    box(put, 6, 13, 25, 21, 12)
    put = cell_painter(rows, maps.OBJ_BARREL)
    for y in range(6, 30):
        for x in range(6, 26):
            if ((x - 16) / 10) ** 2 + ((y - 18) / 12) ** 2 <= 1:
                put(x, y, 6 if y not in (11, 24) else 7)
    put = cell_painter(rows, maps.OBJ_LAMP)
    box(put, 15, 12, 16, 30, 8)
    box(put, 11, 28, 20, 30, 8)
    for y in range(2, 14):
        for x in range(10, 22):
            if (x - 16) ** 2 + (y - 8) ** 2 <= 25:
                put(x, y, 14)
    put = cell_painter(rows, maps.OBJ_CHEST)
    box(put, 4, 12, 27, 27, 6)
    box(put, 4, 18, 27, 19, 14)
    box(put, 14, 16, 17, 21, 14)
    put = cell_painter(rows, maps.OBJ_STATUE)
    box(put, 8, 24, 23, 29, 7)
    for y in range(2, 24):
        for x in range(9, 23):
            if ((x - 16) / 6) ** 2 + ((y - 13) / 11) ** 2 <= 1:
                put(x, y, 7 if (x + y) % 5 else 15)
    maps.write_bmp8(path, table, rows)


def write(root: pathlib.Path) -> None:
    (root / "Gfx").mkdir(parents=True, exist_ok=True)
    paint_characters(root)
    paint_objects(root)
